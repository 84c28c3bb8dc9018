/*
 * Checks reading records by number and by block against a file of 150 numbered records and a torn
 * 151st. The fixture writes that file anew for each test, and the tests open it read-only. As a
 * record carries its own number, a wrong offset shows up as a wrong number.
 */
#include "core/record_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "core/file_table.h"
#include "core/key_record.h"
#include "platform/text.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace core {
namespace {

constexpr int32_t kRecords = 150;

class RecordCacheTest : public ::testing::Test {
  protected:
    RecordCacheTest() {
        std::string bytes;
        for (int32_t n = 1; n <= kRecords; ++n) {
            KeyRecord key;
            key.recordNumber = n;
            key.key = "A" + std::to_string(n);
            bytes += testing_support::bytesOf(key);
        }
        // A record the file does not hold whole.
        bytes += testing_support::bytesOf(KeyRecord{}).substr(0, 20);
        testing_support::writeBytes(folder.file("DALMO.006"), bytes);
    }

    testing_support::TempFolder folder;
};

// Keeps a missing record as nullopt, so two reads that both find nothing compare equal.
std::optional<int32_t> numberIn(const std::optional<KeyRecord>& record) {
    if (!record) return std::nullopt;
    return record->recordNumber;
}

TEST_F(RecordCacheTest, ReadsWhatReadRecordReadsInAnyOrder) {
    const auto file = platform::File::openSharedRead(folder.file("DALMO.006"));
    RecordCache<KeyRecord> cache(file);
    // The order forces reloads: 65 lies just past the block 1-64, 3 lies before the block then
    // held, 151 is torn, 152 is past the end, and 0 and -1 are refused without a read.
    for (const int32_t n : {1, 2, 64, 65, 3, 150, 151, 152, 0, -1, 100, 149, 1, 130}) {
        const std::optional<KeyRecord> cached = cache.read(n);
        EXPECT_EQ(numberIn(cached), numberIn(readRecord<KeyRecord>(file, n))) << n;
        if (cached) {
            EXPECT_EQ(platform::trimRight(cached->key.view()), "A" + std::to_string(n)) << n;
        }
    }
}

TEST_F(RecordCacheTest, RisingNumbersTakeABlockARead) {
    const auto file = platform::File::openSharedRead(folder.file("DALMO.006"));
    RecordCache<KeyRecord> cache(file);
    // With 64 records a block, only 1, 65 and 129 cause a read, hence the limit of three.
    for (int32_t n = 1; n <= kRecords; n += 2) ASSERT_EQ(numberIn(cache.read(n)), n);
    EXPECT_LE(file.readCount(), 3u);
}

// A stretch walked a block at a time hands each whole record once, numbered from the stretch's
// first, and stops where the file ends or a record is torn.
TEST_F(RecordCacheTest, BlocksHandEachWholeRecordOfTheStretchOnce) {
    struct Case {
        int32_t first;
        int32_t last;
        int32_t blockRecords;
        int32_t handedFirst;
        int32_t handedLast;  // below handedFirst: none
    };
    // 140-152 in fours ends with a block of 148-150 and the torn piece, which is not handed out. A
    // first of -3 starts at 1.
    for (const Case& c : {Case{1, 150, 64, 1, 150}, Case{1, 400, 64, 1, 150},
                          Case{140, 152, 4, 140, 150}, Case{-3, 2, 1, 1, 2}, Case{5, 4, 8, 5, 4},
                          Case{151, 151, 8, 151, 150}, Case{150, 150, 512, 150, 150}}) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
        const auto file = platform::File::openSharedRead(folder.file("DALMO.006"));
        RecordReader<KeyRecord> reader(file, c.first, c.last, c.blockRecords);
        std::span<const char> block;
        int32_t number = 0;
        int32_t expected = c.handedFirst;
        while (reader.nextStoredBlock(block, number)) {
            ASSERT_EQ(block.size() % KeyRecord::kSize, 0u);
            // Stops the test here, as a reader handing out empty blocks could keep the loop going
            // forever.
            ASSERT_FALSE(block.empty());
            EXPECT_EQ(number, expected);
            for (std::size_t at = 0; at < block.size(); at += KeyRecord::kSize) {
                const auto record =
                    platform::decodeRecord<KeyRecord>(block.subspan(at, KeyRecord::kSize));
                EXPECT_EQ(record.recordNumber, expected++);
            }
        }
        // When nothing is handed out, expected stays at handedFirst, so 5-4 gives 4.
        EXPECT_EQ(expected - 1, c.handedLast);
    }
}

}  // namespace
}  // namespace core
