#include <gtest/gtest.h>

#include <string>

#include "core/record_files.h"
#include "core/rollback_journal.h"
#include "core/startup_check.h"
#include "platform/file.h"
#include "tests/support/file_calls.h"
#include "tests/support/record_bytes.h"
#include "tests/support/rollback_journal_fixture.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::RollbackJournalTest;

// A till that still holds its journal (a print inside its bracket has let the data files go) is
// alive: another till does not roll it back but waits for it.
TEST_F(RollbackJournalTest, ALivingTillsJournalIsNotRolledBack) {
    enterWriteMode(*t);
    t->files.at(kItemSlot).writeAt(0, std::string(356, 'b'));
    manageDataFiles(*t, 0);
    EXPECT_THROW(RollbackJournal::recover(t->dataFolder, {}), platform::FileError);
    EXPECT_EQ(readBytes(file("DALMO.002")).substr(0, 356), std::string(356, 'b'));
    reopenWriteSet(*t);
    leaveWriteMode(*t);
    EXPECT_FALSE(journalLeft());
}

// A rollback that a failing disk stops keeps its journal and refuses the next bracket with a
// message naming the data folder; the start after it completes the rollback.
TEST_F(RollbackJournalTest, ARollbackThatCannotCompleteIsFinishedLater) {
    enterWriteMode(*t);
    t->files.at(kItemSlot).writeAt(356, std::string(356, 'b'));
    // On the disk, as after a print inside the bracket.
    manageDataFiles(*t, 0);
    reopenWriteSet(*t);
    {
        testing_support::DiskFullFrom full(1);
        try {
            abandonWriteMode(*t);
            ADD_FAILURE() << "the rollback went through on a failing disk";
        } catch (const platform::FileError& error) {
            EXPECT_NE(std::string(error.what()).find(t->dataFolder), std::string::npos);
        }
    }
    EXPECT_TRUE(journalLeft());
    EXPECT_EQ(t->writeModeDepth, 0);
    checkDatabaseAtStart(*t);
    EXPECT_FALSE(journalLeft());
    EXPECT_EQ(readBytes(file("DALMO.002")), std::string(356 * 2, 'a'));
}

}  // namespace
}  // namespace core
