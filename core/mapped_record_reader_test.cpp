#include "core/mapped_record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::TestTill;

constexpr int32_t kRecords = 150;

// Journal record n carries voucher number n, so that each record read tells where it came from.
std::string journalBytes() {
    std::string bytes;
    for (int32_t n = 1; n <= kRecords; ++n) {
        LogRecord record;
        record.setType(LogRecordType::SaleLine);
        record.voucherNumber = std::to_string(n);
        record.eventTime = 45000 + n / 1000.0;
        bytes += testing_support::bytesOf(record);
    }
    // A record the file does not hold whole.
    return bytes + testing_support::bytesOf(LogRecord{}).substr(0, 40);
}

// The voucher numbers read and the record numbers given for them, from first to last.
std::vector<std::pair<std::string, int32_t>> readStretch(const platform::File& journal,
                                                         int32_t first, int32_t last) {
    MappedRecordReader<LogRecord> reader(journal, first, last);
    std::vector<std::pair<std::string, int32_t>> read;
    LogRecord record;
    int32_t number = 0;
    while (reader.next(record, number)) read.emplace_back(record.voucherNumber.trimmed(), number);
    return read;
}

std::vector<std::pair<std::string, int32_t>> expectedStretch(int32_t first, int32_t last) {
    std::vector<std::pair<std::string, int32_t>> expected;
    for (int32_t n = std::max(first, 1); n <= std::min(last, kRecords); ++n)
        expected.emplace_back(std::to_string(n), n);
    return expected;
}

// Any stretch reads the records the file holds whole, each with its number, where its pages lie:
// no read of the file at all. Past the last whole record, before the first and an empty stretch
// give what RecordReader gives.
TEST(MappedRecordReader, AStretchReadsTheRecordsTheFileHoldsWholeWithoutReadingIt) {
    TestTill t("01");
    testing_support::writeBytes(t.folder->file("DALMO.004"), journalBytes());
    manageDataFiles(*t, 0);
    const platform::File& journal = t->files.at(kJournalSlot);
    const struct {
        int32_t first;
        int32_t last;
    } stretches[] = {{1, kRecords}, {1, kRecords + 5}, {-3, 2},  {70, 71},
                     {150, 150},    {151, 400},        {90, 89}, {1, 1}};
    for (const auto& s : stretches) {
        SCOPED_TRACE(std::to_string(s.first) + ".." + std::to_string(s.last));
        const uint64_t readsBefore = journal.readCount();
        EXPECT_EQ(readStretch(journal, s.first, s.last), expectedStretch(s.first, s.last));
        EXPECT_EQ(journal.readCount(), readsBefore);
        std::vector<std::pair<std::string, int32_t>> byReader;
        RecordReader<LogRecord> reader(journal, s.first, s.last);
        LogRecord record;
        int32_t number = 0;
        while (reader.next(record, number))
            byReader.emplace_back(record.voucherNumber.trimmed(), number);
        EXPECT_EQ(byReader, expectedStretch(s.first, s.last));
    }
}

// While the write bracket holds an appended record back, the stretch is read through the file,
// so that it shows what the bracket holds as every other read of the journal does.
TEST(MappedRecordReader, ARecordTheWriteBracketHoldsIsReadAsItHoldsIt) {
    TestTill t("01");
    testing_support::writeBytes(t.folder->file("DALMO.004"),
                                journalBytes().substr(0, kRecords * LogRecord::kSize));
    manageDataFiles(*t, 0);
    enterWriteMode(*t);
    LogRecord appended;
    appended.setType(LogRecordType::SaleLine);
    appended.voucherNumber = "HELD";
    appended.eventTime = 45001;
    ASSERT_EQ(appendLogRecord(*t, appended), kRecords + 1);
    // The record is not on the disk yet: the journal's pages do not show it.
    ASSERT_EQ(recordCount(t->files.at(kJournalSlot), LogRecord::kSize), kRecords + 1);
    ASSERT_FALSE(platform::MappedFile::map(t->files.at(kJournalSlot), 0, 1).has_value());
    const std::vector<std::pair<std::string, int32_t>> read =
        readStretch(t->files.at(kJournalSlot), kRecords - 1, kRecords + 1);
    leaveWriteMode(*t);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {std::to_string(kRecords - 1), kRecords - 1},
        {std::to_string(kRecords), kRecords},
        {"HELD", kRecords + 1}};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(readStretch(t->files.at(kJournalSlot), kRecords - 1, kRecords + 1), expected);
}

}  // namespace
}  // namespace core
