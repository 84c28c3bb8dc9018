// A change is stored only where its code commits it: a bracket left by a return, a break, an
// exception, an inner block left half made or the program's end stores nothing of it, and leaving
// never throws, also where the disk fails the taking back.

#include <gtest/gtest.h>

#include <errno.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/log_record.h"
#include "core/program_end.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::MayChange;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

const std::string kItemsBefore = std::string(356 * 2, 'a');
const std::string kJournalBefore = std::string(104, 'j');
const std::string kItemsAfter = std::string(356, 'a') + std::string(356, 'b');
const std::string kJournalAfter = std::string(104, 'j') + std::string(104, 'k');

// A data folder of two items and one journal record; a change is an item overwritten (its
// first half) and a record appended to the journal (its second).
struct TwoHalves {
    TwoHalves() {
        writeBytes(file("DALMO.002"), kItemsBefore);
        writeBytes(file("DALMO.004"), kJournalBefore);
        manageDataFiles(*t, 0);
    }
    std::string file(const std::string& name) const { return t.folder->file(name); }
    void firstHalf() { t->files.at(kItemSlot).writeAt(356, std::string(356, 'b')); }
    void secondHalf() { t->files.at(kJournalSlot).writeAt(104, std::string(104, 'k')); }
    bool stored() const {
        const std::string items = readBytes(file("DALMO.002"));
        const std::string journal = readBytes(file("DALMO.004"));
        EXPECT_TRUE((items == kItemsBefore && journal == kJournalBefore) ||
                    (items == kItemsAfter && journal == kJournalAfter))
            << "half a change stored";
        return items == kItemsAfter;
    }
    bool writerLockFree() {
        try {
            platform::File::openWriteLocked(file("DALMO.RWL"));
            return true;
        } catch (const platform::FileError& error) {
            if (!error.isSharingConflict()) throw;
            return false;
        }
    }
    TestTill t;
};

// One way of leaving a bracket: the code around the change, and whether it is stored.
struct Leaving {
    const char* way;
    std::function<void(TwoHalves&)> run;
    bool stored;
};

const std::vector<Leaving>& leavings() {
    static const std::vector<Leaving> table = {
        {"committed whole",
         [](TwoHalves& c) {
             WriteModeScope bracket(*c.t);
             c.firstHalf();
             c.secondHalf();
             bracket.commit();
         },
         true},
        {"returned after the first half",
         [](TwoHalves& c) {
             WriteModeScope bracket(*c.t);
             c.firstHalf();
             if (c.t->writeModeDepth == 1) return;
             c.secondHalf();
             bracket.commit();
         },
         false},
        {"broke out of its loop after the first half",
         [](TwoHalves& c) {
             for (int step = 0; step < 2; ++step) {
                 WriteModeScope bracket(*c.t);
                 c.firstHalf();
                 if (step == 0) break;
                 c.secondHalf();
                 bracket.commit();
             }
         },
         false},
        {"ended by an exception after the first half",
         [](TwoHalves& c) {
             try {
                 WriteModeScope bracket(*c.t);
                 c.firstHalf();
                 throw std::runtime_error("kesken");
             } catch (const std::runtime_error&) {
             }
         },
         false},
        {"abandoned after the first half",
         [](TwoHalves& c) {
             WriteModeScope bracket(*c.t);
             c.firstHalf();
             bracket.abandon();
         },
         false},
        {"inner block committed, outer returned before its rest",
         [](TwoHalves& c) {
             WriteModeScope outer(*c.t);
             {
                 WriteModeScope inner(*c.t);
                 c.firstHalf();
                 inner.commit();
             }
             if (c.t->writeModeDepth == 1) return;
             c.secondHalf();
             outer.commit();
         },
         false},
        {"inner block left half made, outer committed",
         [](TwoHalves& c) {
             WriteModeScope outer(*c.t);
             {
                 WriteModeScope inner(*c.t);
                 c.firstHalf();
                 if (c.t->writeModeDepth == 2) {
                     // The inner block returns here without its commit.
                 } else {
                     inner.commit();
                 }
             }
             c.secondHalf();
             EXPECT_THROW(outer.commit(), UnfinishedChange);
         },
         false},
        {"inner block ended by an exception the outer let pass",
         [](TwoHalves& c) {
             try {
                 WriteModeScope outer(*c.t);
                 c.firstHalf();
                 WriteModeScope inner(*c.t);
                 throw std::runtime_error("kesken");
             } catch (const std::runtime_error&) {
             }
         },
         false},
        {"inner and outer both committed",
         [](TwoHalves& c) {
             WriteModeScope outer(*c.t);
             {
                 WriteModeScope inner(*c.t);
                 c.firstHalf();
                 inner.commit();
             }
             c.secondHalf();
             outer.commit();
         },
         true},
        {"the program ended in the middle",
         [](TwoHalves& c) {
             WriteModeScope bracket(*c.t);
             c.firstHalf();
             EXPECT_THROW(exitProgram(*c.t), ProgramExit);
         },
         false},
    };
    return table;
}

TEST(WriteBracketLeaving, OnlyAnExplicitCommitStoresAndEveryOtherWayStoresNothing) {
    for (const Leaving& leaving : leavings()) {
        SCOPED_TRACE(leaving.way);
        TwoHalves c;
        EXPECT_NO_THROW(leaving.run(c));
        EXPECT_EQ(c.stored(), leaving.stored);
        EXPECT_EQ(c.t->writeModeDepth, 0);
        EXPECT_TRUE(c.writerLockFree());
        EXPECT_TRUE(!platform::fileExists(c.file("DALMO.UND")) ||
                    platform::fileLength(c.file("DALMO.UND")) == 0);
        // The next change is not held back by what the last one left.
        c.t->files.closeAll();
        manageDataFiles(*c.t, 0);
        WriteModeScope next(*c.t);
        c.secondHalf();
        EXPECT_NO_THROW(next.commit());
        EXPECT_EQ(readBytes(c.file("DALMO.004")), kJournalAfter);
    }
}

// A block left without its commit on a disk that fails the taking back: leaving does not throw,
// the writer lock is free, and the journal left behind takes the half change back at the next
// bracket once the disk works.
TEST(WriteBracketLeaving, ATakingBackTheDiskRefusesLeavesTheJournalForTheNextBracket) {
    for (const int error : {EIO, ENOSPC, EROFS}) {
        SCOPED_TRACE(error);
        TwoHalves c;
        {
            std::optional<testing_support::FailingDiskFrom> failing;
            {
                WriteModeScope bracket(*c.t);
                c.firstHalf();
                failing.emplace(1, error);
            }
            EXPECT_EQ(c.t->writeModeDepth, 0);
            EXPECT_TRUE(c.writerLockFree());
        }
        WriteModeScope next(*c.t);
        next.commit();
        EXPECT_FALSE(c.stored());
    }
}

// A key the register could not make whole (a change lost on the way) is not stored in part: after
// the next bracket the register and its index are as they were, told by the error, or as an uncut
// run leaves them, when the change was lost after the commit point.
struct KeyRegister {
    KeyRegister() {
        t->storeRecord.storeId = "01";
        t->signIn.sellerCode = "ABC";
        manageDataFiles(*t, 0);
        WriteModeScope bracket(*t);
        writeRecord(t->files.at(kSystemSlot), 1, ControlRecord{});
        LogRecord first;
        first.setType(LogRecordType::DataSetCreated);
        first.eventTime = 45000.0;
        writeRecord(t->files.at(kJournalSlot), 1, first);
        bracket.commit();
        findOrCreateKeyRecord(*t, "A100");
    }
    // The folder once the next bracket has finished what the last one left.
    testing_support::FolderBytes settled() {
        t->files.closeAll();
        manageDataFiles(*t, 0);
        WriteModeScope next(*t);
        next.commit();
        t->files.closeAll();
        return testing_support::folderBytes(t->dataFolder);
    }
    TestTill t;
};

TEST(WriteBracketLeaving, AKeyThatFailsHalfMadeLeavesTheRegisterAsItWas) {
    KeyRegister uncut;
    const testing_support::FolderBytes before = uncut.settled();
    findOrCreateKeyRecord(*uncut.t, "A200");
    const testing_support::FolderBytes whole = uncut.settled();
    ASSERT_NE(whole, before);
    for (int change = 1;; ++change) {
        SCOPED_TRACE(change);
        KeyRegister c;
        ASSERT_EQ(c.settled(), before);
        const testing_support::DataSetBefore dataSet(c.t->dataFolder);
        manageDataFiles(*c.t, 0);
        bool failed = false;
        {
            const testing_support::FailingChange lost(change);
            try {
                findOrCreateKeyRecord(*c.t, "A200");
            } catch (const platform::FileError&) {
                failed = true;
            }
            if (!lost.failed()) break;
        }
        EXPECT_EQ(c.t->writeModeDepth, 0);
        const testing_support::FolderBytes after = c.settled();
        EXPECT_TRUE(after == (failed ? before : whole)) << (failed ? "told not stored" : "stored");
        // A new key: its journal record, its record and key info appended, the sorted index from
        // where it sorts (after A100), the till's pointer to its last journal record.
        EXPECT_EQ(
            dataSet.wrongAfter(c.t->dataFolder,
                               {dataSet.appendedTo("DALMO.004"), dataSet.appendedTo("DALMO.005"),
                                MayChange::from("DALMO.006", 2), dataSet.appendedTo("DALMO.014"),
                                MayChange::record("DALMO.01H", 1), MayChange::whole("DALMO.RWL"),
                                MayChange::whole("DALMO.UND")}),
            "");
    }
}

}  // namespace
}  // namespace core
