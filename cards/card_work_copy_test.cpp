/*
 * Exercises the copying of card records with real files in a temporary folder. Each test writes
 * its source, or leaves it out, runs the copy and compares the two returned counts and the bytes
 * of the work copy. Reading the work copy back through readWorkCopy() is not exercised here.
 */
#include "cards/card_work_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/card_transaction_records.h"
#include "tests/support/temp_folder.h"

namespace cards {
namespace {

using testing_support::cardTransactionRecord;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

TEST(CardWorkCopy, CopiesTheOpenRangeOfWholeRecords) {
    std::vector<std::string> records;
    // The differing voucher numbers keep the records apart, so a copy that starts one record off
    // fails the byte comparison.
    for (int voucher = 1; voucher <= 5; ++voucher) {
        records.push_back(cardTransactionRecord("  ", "11111111111", '2', '0', 100, voucher));
    }
    const std::string all = records[0] + records[1] + records[2] + records[3] + records[4];
    struct Case {
        const char* what;
        std::string file;
        int32_t first;
        int32_t copied;
        int32_t last;
        std::string copy;
    };
    // The expected last counts from the start of the file, whatever first is. The torn case has
    // five whole records and 40 stray bytes: from record 4 it copies 2, and last stays 5.
    const std::vector<Case> cases = {
        {"from the third", all, 3, 3, 5, records[2] + records[3] + records[4]},
        {"all", all, 1, 5, 5, all},
        {"first past the end after a purge", all, 9, 0, 5, ""},
        {"torn last record", all + records[0].substr(0, 40), 4, 2, 5, records[3] + records[4]},
        {"empty file", "", 1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        writeBytes(folder.file("DALMO.013"), c.file);
        // Leftover content shows that the copy is replaced, which matters most in the cases that
        // copy nothing.
        writeBytes(folder.file("DALMO.PKS"), "EARLIER RUN");
        const CardRangeCopy copied =
            copyOpenCardRange(folder.file("DALMO.013"), folder.file("DALMO.PKS"), c.first);
        EXPECT_EQ(copied.copied, c.copied) << c.what;
        EXPECT_EQ(copied.lastRecord, c.last) << c.what;
        EXPECT_EQ(readBytes(folder.file("DALMO.PKS")), c.copy) << c.what;
        // The shared file must come through unchanged.
        EXPECT_EQ(readBytes(folder.file("DALMO.013")), c.file) << c.what;
    }
}

// Neither file exists beforehand, so this also shows that the work copy is created, and left
// empty.
TEST(CardWorkCopy, MissingTransactionFileCopiesNothing) {
    TempFolder folder;
    const CardRangeCopy copied =
        copyOpenCardRange(folder.file("DALMO.013"), folder.file("DALMO.PKS"), 1);
    EXPECT_EQ(copied.copied, 0);
    EXPECT_EQ(copied.lastRecord, 0);
    EXPECT_EQ(readBytes(folder.file("DALMO.PKS")), "");
}

// More records than one read moves.
TEST(CardWorkCopy, CopiesInSeveralReads) {
    TempFolder folder;
    std::string all;
    // Starting from record 2, the 8999 records need three reads: 4096, 4096 and 807. The last two
    // arguments change with each record, so a block written at the wrong offset would show.
    for (int voucher = 1; voucher <= 9000; ++voucher) {
        all += cardTransactionRecord("AX", "22222222222", '2', '0', voucher, voucher);
    }
    writeBytes(folder.file("DALMO.013"), all);
    const CardRangeCopy copied =
        copyOpenCardRange(folder.file("DALMO.013"), folder.file("DALMO.PKS"), 2);
    EXPECT_EQ(copied.copied, 8999);
    EXPECT_EQ(copied.lastRecord, 9000);
    // The expected bytes are the whole source without its first record.
    EXPECT_EQ(readBytes(folder.file("DALMO.PKS")), all.substr(kCardRecordSize));
}

}  // namespace
}  // namespace cards
