/*
 * Checks the record layout, the two key orders and the sort of a key file in chunks. The
 * comparison tests call compareSortKeys directly. The file tests build a key file in a temporary
 * folder through the fixture, sort it with a chosen chunk size, and read the records back to check
 * order and completeness. The random keys come from fixed seeds, so each run sorts the same data.
 */
#include "reports/key_file_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/file.h"
#include "reports/sort_key_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace reports {
namespace {

using testing_support::TempFolder;

TEST(SortKeyRecordBytes, KeyThenRecordNumberLittleEndian) {
    // 3 letters and 22 blanks fill the 25 key bytes. The four bytes after them, lowest first, read
    // as 0x01020304.
    const std::string bytes = "ABC" + std::string(22, ' ') + std::string("\x04\x03\x02\x01", 4);
    const SortKeyRecord record = platform::decodeRecord<SortKeyRecord>(std::span(bytes.data(), 29));
    EXPECT_EQ(record.sortKey.trimmed(), "ABC");
    EXPECT_EQ(record.recordNumber, 0x01020304);
    EXPECT_EQ(testing_support::bytesOf(record), bytes);
}

TEST(SortKeyCompare, TextByUnsignedBytesNumbersByValue) {
    struct Case {
        const char* a;
        const char* b;
        KeyOrder order;
        int sign;
    };
    for (const Case& c : {
             Case{"Z", "\xC4", KeyOrder::text, -1},  // "Ä" after "Z"
             Case{"Z", "a", KeyOrder::text, -1},     // capitals first
             Case{" 9/000007", "10/000008", KeyOrder::text, -1},
             Case{"  -5.00/000007", "   3/000008", KeyOrder::numeric, -1},
             Case{" 10/000009", "  9/000007", KeyOrder::numeric, 1},
             Case{"1 234/000007", "999/000008", KeyOrder::numeric, 1},  // blanks ignored
             Case{"abc/000007", "0/000008", KeyOrder::numeric, 0},      // no number is 0
             Case{"-0/000007", "0/000008", KeyOrder::numeric, 0},
             Case{"12.5/000007", "12.50001", KeyOrder::numeric, -1},
             Case{"-12.5/000007", "-13/000008", KeyOrder::numeric, 1},
             Case{"3-4/000007", "3/000008", KeyOrder::numeric, 0},  // a minus inside ends it
             Case{"999999999999999999999998", "999999999999999999999999", KeyOrder::numeric, -1},
         }) {
        SCOPED_TRACE(std::string(c.a) + " : " + c.b);
        const int result = compareSortKeys(c.a, c.b, c.order);
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
        // The swapped call must give the opposite sign, which catches an order that answers the
        // same way round for both arguments.
        const int back = compareSortKeys(c.b, c.a, c.order);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

class KeyFileSortTest : public ::testing::Test {
  protected:
    // The path is the same for each call, and truncating drops what an earlier call left. The
    // records of one file must therefore be read out before the next is built.
    platform::File keyFile(const std::vector<SortKeyRecord>& keys) {
        std::string bytes;
        for (const SortKeyRecord& key : keys) bytes += testing_support::bytesOf(key);
        platform::File file =
            platform::File::open(folder.file("DALMO.key"), platform::Access::ReadWrite,
                                 platform::Share::DenyNone, platform::Create::IfMissing);
        file.truncate(0);
        file.writeAt(0, bytes);
        return file;
    }

    static std::vector<SortKeyRecord> records(const platform::File& file) {
        return testing_support::recordsOf<SortKeyRecord>(file.readAll());
    }

    static SortKeyRecord key(const std::string& text, int32_t record) {
        SortKeyRecord key;
        key.sortKey = text;
        key.recordNumber = record;
        return key;
    }

    TempFolder folder;
};

// Report keys carry their record number, so they are unique: a text of any length sorted chunk by
// chunk equals the one-chunk sort, and the chunk seams show no trace.
TEST_F(KeyFileSortTest, ChunkedTextSortEqualsOneChunk) {
    std::mt19937 random(7);
    std::vector<SortKeyRecord> keys;
    for (int32_t r = 7; r < 7 + 5000; ++r) {
        char column[16];
        std::snprintf(column, sizeof column, "%c%c%03u", static_cast<int>('A' + random() % 26),
                      static_cast<int>('a' + random() % 26), static_cast<unsigned>(random() % 50));
        // The record number goes into the key's text as well as its own field, as in
        // "Ab017/000007", so two equal columns still differ as keys.
        char text[32];
        std::snprintf(text, sizeof text, "%s/%06d", column, r);
        keys.push_back(key(text, r));
    }
    platform::File chunked = keyFile(keys);
    // The default chunk of 1982 splits 5000 records into 1982, 1982 and 1036, so two merges take
    // place.
    sortKeyFile(chunked, KeyOrder::text);
    const std::vector<SortKeyRecord> result = records(chunked);

    platform::File whole = keyFile(keys);
    // A chunk of 5000 holds the whole file: the Shell sort alone gives the order, and the merge
    // finds no sorted part.
    sortKeyFile(whole, KeyOrder::text, 5000);
    const std::vector<SortKeyRecord> oneChunk = records(whole);

    ASSERT_EQ(result.size(), keys.size());
    // Uses the views' own comparison, so a mistake in compareSortKeys could not hide itself here.
    EXPECT_TRUE(std::is_sorted(result.begin(), result.end(), [](const auto& a, const auto& b) {
        return a.sortKey.view() < b.sortKey.view();
    }));
    for (std::size_t i = 0; i < result.size(); ++i) {
        ASSERT_EQ(result[i].recordNumber, oneChunk[i].recordNumber) << i;
        ASSERT_EQ(result[i].sortKey.view(), oneChunk[i].sortKey.view()) << i;
    }
}

// By value across many small chunks: every key kept once, ascending by its number.
TEST_F(KeyFileSortTest, NumericChunksMergeByValue) {
    std::mt19937 random(11);
    std::vector<SortKeyRecord> keys;
    for (int32_t r = 1; r <= 300; ++r) {
        char text[32];
        // Values run from -100.00 to 100.00 in steps of 0.01, padded with blanks on the left. The
        // slash ends the number, so the record number does not count in this order.
        std::snprintf(text, sizeof text, "%8.2f/%06d",
                      (static_cast<int>(random() % 20001) - 10000) / 100.0, r);
        keys.push_back(key(text, r));
    }
    platform::File file = keyFile(keys);
    // 300 records in chunks of 7 make 42 full chunks and a last one of 6.
    sortKeyFile(file, KeyOrder::numeric, 7);
    const std::vector<SortKeyRecord> result = records(file);
    ASSERT_EQ(result.size(), keys.size());
    for (std::size_t i = 1; i < result.size(); ++i) {
        // Equal values may be drawn twice, so neighbours may compare as 0; their order among
        // themselves is not checked.
        EXPECT_LE(compareSortKeys(result[i - 1].sortKey.view(), result[i].sortKey.view(),
                                  KeyOrder::numeric),
                  0)
            << i;
    }
    std::vector<int32_t> numbers;
    for (const auto& k : result) numbers.push_back(k.recordNumber);
    std::sort(numbers.begin(), numbers.end());
    // After sorting, the record numbers must be exactly 1 to 300, so a record lost or written
    // twice in a merge shows up.
    for (int32_t r = 1; r <= 300; ++r) EXPECT_EQ(numbers[r - 1], r);
}

// A key of the sorted part stays before an equal key of a later chunk.
TEST_F(KeyFileSortTest, AnEqualKeyOfALaterChunkGoesAfter) {
    platform::File file = keyFile({key("B", 1), key("A", 2), key("B", 3), key("B", 4)});
    // With a chunk of 1 each record is merged alone, so ties are settled by the merge and not by
    // the Shell sort. B1 comes first, A2 goes before it, then B3 and B4 each stop behind the equal
    // B: 2, 1, 3, 4.
    sortKeyFile(file, KeyOrder::text, 1);
    std::vector<int32_t> order;
    for (const auto& k : records(file)) order.push_back(k.recordNumber);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 3, 4}));
}

}  // namespace
}  // namespace reports
