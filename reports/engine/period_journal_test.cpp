#include "reports/engine/period_journal.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

// More records than two of the stretch's reads take, and a last read that comes short.
constexpr int32_t kRecords = 9'000;

// Record n tells its own number by its time and its code.
core::LogRecord numbered(int32_t n) {
    core::LogRecord r;
    r.recordType = "M";
    r.eventTime = n;
    r.itemCode = "R" + std::to_string(n);
    r.productChainLink = n - 1;
    return r;
}

std::string recordsFrom(int32_t first, int32_t last) {
    std::string bytes;
    for (int32_t n = first; n <= last; ++n) bytes += bytesOf(numbered(n));
    return bytes;
}

class PeriodJournalTest : public testing::Test {
  protected:
    void append(int32_t first, int32_t last) {
        auto file =
            platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyNone);
        file.writeAt(file.size(), recordsFrom(first, last));
    }
    // Every record from `last` down to 1 reads as itself, a walk back along a chain.
    void expectEveryRecordDownFrom(const PeriodJournal& journal, int32_t last,
                                   const std::string& what) {
        core::LogRecord into;
        for (int32_t n = last; n >= 1; --n) {
            ASSERT_TRUE(journal.read(n, into)) << what << ", record " << n;
            ASSERT_EQ(into.eventTime, n) << what;
            ASSERT_EQ(into.itemCode.view(), numbered(n).itemCode.view()) << what;
            ASSERT_EQ(into.productChainLink, n - 1) << what;
        }
    }
    static void expectNoRecord(const PeriodJournal& journal, int32_t number) {
        core::LogRecord into = numbered(77);
        EXPECT_FALSE(journal.read(number, into)) << number;
        EXPECT_EQ(into.eventTime, 77) << number;
    }

    TestTill t;
    const std::string path = t.folder->file("DALMO.004");
    platform::File journal = [this] {
        writeBytes(path, recordsFrom(1, kRecords));
        return platform::File::openSharedRead(path);
    }();
    JournalRoom room;
};

TEST_F(PeriodJournalTest, EveryRecordReadsAsItselfWhereverTheStretchBegins) {
    for (const int32_t first : {-5, 1, 2, 4'096, 4'097, 8'193, kRecords, kRecords + 1}) {
        const PeriodJournal stretch(journal, first, room);
        expectEveryRecordDownFrom(stretch, kRecords, "from " + std::to_string(first));
        for (const int32_t none : {0, -3, kRecords + 1}) expectNoRecord(stretch, none);
    }
}

TEST_F(PeriodJournalTest, RecordsAppendedAfterTheStretchWasMeasuredAreReadFromTheFile) {
    const PeriodJournal stretch(journal, 4'000, room);
    append(kRecords + 1, kRecords + 10);
    expectEveryRecordDownFrom(stretch, kRecords + 10, "appended");
    expectNoRecord(stretch, kRecords + 11);
}

// The room is kept from run to run: a later run over a longer journal, or a shorter stretch,
// reads its own records, never what an earlier run left there.
TEST_F(PeriodJournalTest, ALaterRunReadsItsOwnRecordsInTheKeptRoom) {
    {
        const PeriodJournal first(journal, 1, room);
        expectEveryRecordDownFrom(first, kRecords, "first run");
    }
    append(kRecords + 1, 3 * kRecords);
    {
        const PeriodJournal longer(journal, 1, room);
        expectEveryRecordDownFrom(longer, 3 * kRecords, "longer journal");
    }
    const PeriodJournal later(journal, 2 * kRecords, room);
    expectEveryRecordDownFrom(later, 3 * kRecords, "later stretch");
}

TEST_F(PeriodJournalTest, TwoStretchesAtOnceEachReadTheirOwnRecords) {
    const PeriodJournal whole(journal, 1, room);
    const PeriodJournal tail(journal, 5'000, room);
    core::LogRecord fromWhole;
    core::LogRecord fromTail;
    for (int32_t n = kRecords; n >= 1; n -= 7) {
        ASSERT_TRUE(whole.read(n, fromWhole));
        ASSERT_TRUE(tail.read(n, fromTail));
        ASSERT_EQ(fromWhole.eventTime, n);
        ASSERT_EQ(fromTail.eventTime, n);
    }
}

}  // namespace
}  // namespace reports::engine
