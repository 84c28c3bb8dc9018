#include "core/record_reader.h"

#include <gtest/gtest.h>

#include <optional>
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

std::optional<int32_t> numberIn(const std::optional<KeyRecord>& record) {
    if (!record) return std::nullopt;
    return record->recordNumber;
}

TEST_F(RecordCacheTest, ReadsWhatReadRecordReadsInAnyOrder) {
    const auto file = platform::File::openSharedRead(folder.file("DALMO.006"));
    RecordCache<KeyRecord> cache(file);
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
    for (int32_t n = 1; n <= kRecords; n += 2) ASSERT_EQ(numberIn(cache.read(n)), n);
    EXPECT_LE(file.readCount(), 3u);
}

}  // namespace
}  // namespace core
