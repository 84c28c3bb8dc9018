// A bracket whose end fails: what it wrote is taken back, the files it had open are open again
// for the next read (and the next bracket), and whether its change was stored is known from the
// journal's commit count.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "core/record_files.h"
#include "platform/file.h"
#include "tests/support/file_calls.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::TestTill;

const std::string kKeyBytes(43, 'K');

// Appends one key record to the key index inside an outermost bracket and leaves it.
void appendKeyIndexRecord(Till& till) {
    enterWriteMode(till);
    platform::File& index = till.files.at(kKeyIndexSlot);
    index.writeAt(index.size(), kKeyBytes);
    leaveWriteMode(till);
}

TEST(BracketFailure, AfterALeaveThatFailedTheReadSetIsOpenedAgainWhenNextRead) {
    int failures = 0;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        ASSERT_LT(flush, 50);
        TestTill t("01");
        manageDataFiles(*t, 0);
        const std::string before = readBytes(t.folder->file("DALMO.006"));
        const uint64_t commits = t->rollbackJournal.commitCount();
        bool failed = false;
        {
            testing_support::FailingFlush failing(flush);
            try {
                appendKeyIndexRecord(*t);
            } catch (const platform::FileError&) {
                failed = true;
            }
        }
        if (!failed) break;
        ++failures;
        EXPECT_EQ(t->writeModeDepth, 0);
        EXPECT_EQ(t->rollbackJournal.commitCount(), commits);
        // The failed leave closed every file; the next read opens the read set again, on the
        // files as they were.
        EXPECT_FALSE(t->files.isOpen(kKeyIndexSlot));
        EXPECT_EQ(t->files.at(kKeyIndexSlot).size(), static_cast<int64_t>(before.size()));
        for (int slot : {kItemIndexSlot, kItemSlot, kJournalSlot, kKeySlot, kSystemSlot,
                         kKeyInfoSlot, kTillLockSlot}) {
            EXPECT_TRUE(t->files.isOpen(slot)) << slot;
        }
        EXPECT_EQ(readBytes(t.folder->file("DALMO.006")), before);
        // And the same change made again is stored once.
        appendKeyIndexRecord(*t);
        EXPECT_EQ(t->rollbackJournal.commitCount(), commits + 1);
        EXPECT_EQ(readBytes(t.folder->file("DALMO.006")), before + kKeyBytes);
    }
    EXPECT_GT(failures, 1);
}

TEST(BracketFailure, AFailureAfterTheCommitPointLeavesTheChangeStoredAndCounted) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    const std::string before = readBytes(t.folder->file("DALMO.006"));
    const uint64_t commits = t->rollbackJournal.commitCount();
    enterWriteMode(*t);
    platform::File& index = t->files.at(kKeyIndexSlot);
    index.writeAt(index.size(), kKeyBytes);
    runAfterCommit(*t, [](Till&) { throw std::runtime_error("tulostin"); });
    EXPECT_THROW(leaveWriteMode(*t), std::runtime_error);
    EXPECT_EQ(t->rollbackJournal.commitCount(), commits + 1);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.006")), before + kKeyBytes);
}

TEST(BracketFailure, FilesLetGoOnPurposeAreNotOpenedOnDemand) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    manageDataFiles(*t, 5);
    EXPECT_THROW(t->files.at(kKeyIndexSlot), std::logic_error);
    manageDataFiles(*t, 6);
    EXPECT_TRUE(t->files.isOpen(kKeyIndexSlot));
}

}  // namespace
}  // namespace core
