// A bracket whose end fails: what it wrote is taken back, the files it had open are open again
// for the next read (and the next bracket), and whether its change was stored is known from the
// journal's commit count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/rollback_journal.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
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

// A till whose outermost bracket has appended one key record and is about to be left: the key
// index as it stood before, and the commits counted until then.
struct KeyIndexChangeToLeave {
    TestTill t{"01"};
    std::string before;
    uint64_t commits = 0;

    KeyIndexChangeToLeave() {
        manageDataFiles(*t, 0);
        before = readBytes(t.folder->file("DALMO.006"));
        commits = t->rollbackJournal.commitCount();
        enterWriteMode(*t);
        platform::File& index = t->files.at(kKeyIndexSlot);
        index.writeAt(index.size(), kKeyBytes);
    }
};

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

// A disk that keeps failing from any call of the leave on (a write, flush, truncation, rename or
// delete): EIO, a full disk, or a file system that stopped its journal after a disk error. The
// commit is decided once: a leave that throws has stored nothing, one that returns has stored the
// change and, where the disk failed after the commit, says so without saying it was not stored.
// Once the disk is back, the next bracket finishes what the journal holds, and the data file
// holds the change once or not at all, as told.
TEST(BracketFailure, ADiskFailingFromAnyCallLeavesTheChangeOnceOrNotAtAllAsTold) {
    for (const int error : {EIO, ENOSPC, EROFS}) {
        int notStored = 0;
        int storedUnconfirmed = 0;
        int markUnconfirmed = 0;
        for (int call = 1;; ++call) {
            SCOPED_TRACE("error " + std::to_string(error) + " from call " + std::to_string(call));
            ASSERT_LT(call, 50);
            KeyIndexChangeToLeave change;
            TestTill& t = change.t;
            const std::string& before = change.before;
            const uint64_t commits = change.commits;
            // The disk comes back with the first box, as the user makes room or mends it.
            std::function<bool()> failing = testing_support::armFailingDisk(call, error);
            bool met = false;
            const auto diskBack = [&] {
                if (failing && failing()) met = true;
                failing = nullptr;
            };
            t.boxes.onShow = [&](const ui::ShownBox&) { diskBack(); };
            bool thrown = false;
            try {
                leaveWriteMode(*t);
            } catch (const platform::FileError&) {
                thrown = true;
            }
            diskBack();
            const bool stored = t->rollbackJournal.commitCount() != commits;
            EXPECT_NE(thrown, stored);
            EXPECT_EQ(t->writeModeDepth, 0);
            // Whatever is told names the place, and never says that a stored change was not.
            for (const ui::ShownBox& box : t.boxes.shown()) {
                SCOPED_TRACE(platform::toUtf8(box.prompt));
                EXPECT_NE(box.prompt.find(t->dataFolder), std::string::npos);
                EXPECT_EQ(box.prompt.find("ei tallennettu"), std::string::npos) << box.prompt;
            }
            if (!met) {
                EXPECT_TRUE(stored);
                EXPECT_TRUE(t.boxes.shown().empty());
                EXPECT_EQ(readBytes(t.folder->file("DALMO.006")), before + kKeyBytes);
                break;
            }
            if (stored) {
                ++storedUnconfirmed;
                const auto& shown = t.boxes.shown();
                const auto says = [&](const std::string& words) {
                    return std::any_of(shown.begin(), shown.end(), [&](const ui::ShownBox& box) {
                        return box.prompt.find(words) != std::string::npos;
                    });
                };
                // A mark the disk did not take is told as stored only once the leave has finished
                // its journal on the disk, before it returns.
                const bool unconfirmed = says("ei voitu vahvistaa tallennetuksi");
                EXPECT_TRUE(says("on tallennettu"));
                if (unconfirmed) {
                    EXPECT_NE(shown.front().prompt.find("ei voitu vahvistaa"), std::string::npos);
                    EXPECT_NE(shown.back().prompt.find("viimeisteli sen nyt levylle"),
                              std::string::npos);
                    ++markUnconfirmed;
                    EXPECT_EQ(platform::fileLength(t->dataFolder + kRollbackJournalName), 0);
                }
            } else {
                ++notStored;
            }
            // The disk back: a bracket of nothing finishes what the journal holds.
            enterWriteMode(*t);
            leaveWriteMode(*t);
            t->files.closeAll();
            EXPECT_FALSE(RollbackJournal::leftUnfinished(t->dataFolder));
            EXPECT_EQ(readBytes(t.folder->file("DALMO.006")), stored ? before + kKeyBytes : before);
        }
        EXPECT_GT(notStored, 1);
        EXPECT_GT(storedUnconfirmed, 0);
        EXPECT_GT(markUnconfirmed, 0);
    }
}

// The leave's word outlasts a power cut: the power cut just after a leave, with only what reached
// the disk kept, leaves a change the leave returned from (told stored, its documents printed
// next) and no change it threw for. The disk fails at one flush of the leave and at one other call
// (a write, a truncation, a rename or a delete): among them the commit mark's flush with the
// truncation that would take the mark off, after which the journal's emptying goes through.
TEST(BracketFailure, WhatTheLeaveToldOutlastsAPowerCutRightAfterIt) {
    int storedPastAFailedFlush = 0;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush));
        ASSERT_LT(flush, 20);
        bool flushMet = false;
        for (int change = 1;; ++change) {
            SCOPED_TRACE("change " + std::to_string(change));
            ASSERT_LT(change, 40);
            TestTill t("01");
            testing_support::TempFolder outcome;
            const std::string said = outcome.file("said");
            manageDataFiles(*t, 0);
            const std::string before = readBytes(t.folder->file("DALMO.006"));
            t->files.closeAll();
            testing_support::cutPowerAt(1'000'000, t.folder->path(), [&] {
                manageDataFiles(*t, 0);
                enterWriteMode(*t);
                platform::File& index = t->files.at(kKeyIndexSlot);
                index.writeAt(index.size(), kKeyBytes);
                std::string word;
                {
                    const testing_support::FailingFlush failingFlush(flush);
                    const testing_support::FailingChange failingChange(change);
                    try {
                        leaveWriteMode(*t);
                        word = "returned";
                    } catch (const platform::FileError&) {
                        word = "threw";
                    }
                    word += failingFlush.failed() ? " flush" : "";
                    word += failingChange.failed() ? " change" : "";
                }
                t->files.closeAll();
                testing_support::writeBytes(said, word);
            });
            const std::string word = readBytes(said);
            SCOPED_TRACE(word);
            ASSERT_TRUE(word.starts_with("returned") || word.starts_with("threw"));
            flushMet = flushMet || word.find(" flush") != std::string::npos;
            if (word.starts_with("returned") && word.find(" flush") != std::string::npos)
                ++storedPastAFailedFlush;
            // What the disk kept, finished by the next start.
            TestTill next(t, "01");
            manageDataFiles(*next, 0);
            next->files.closeAll();
            EXPECT_EQ(readBytes(t.folder->file("DALMO.006")),
                      word.starts_with("returned") ? before + kKeyBytes : before);
            if (word.find(" change") == std::string::npos) break;
        }
        if (!flushMet) break;
    }
    EXPECT_GT(storedPastAFailedFlush, 0);
}

// A disk that keeps failing from any call of the leave on until the user gives up: every box
// offering to try again is answered Cancel, which ends the program, and the disk comes back for
// the next start. A stored change is told before any such box, and the next start finishes it;
// a change not stored is taken back.
TEST(BracketFailure, CancelAfterAStoredChangeLeavesItToldAndFinishedAtTheNextStart) {
    for (const int error : {EIO, EROFS}) {
        int ended = 0;
        for (int call = 1;; ++call) {
            SCOPED_TRACE("error " + std::to_string(error) + " from call " + std::to_string(call));
            ASSERT_LT(call, 50);
            KeyIndexChangeToLeave change;
            TestTill& t = change.t;
            const std::string& before = change.before;
            const uint64_t commits = change.commits;
            t.boxes.onShow = [&](const ui::ShownBox& box) {
                if ((box.style & 0xF) == ui::kRetryCancel) t.boxes.queueAnswer(ui::kAnswerCancel);
            };
            bool met = false;
            {
                std::function<bool()> failing = testing_support::armFailingDisk(call, error);
                try {
                    leaveWriteMode(*t);
                } catch (const platform::FileError&) {
                } catch (const ProgramExit&) {
                    ++ended;
                }
                met = failing();
            }
            t->files.closeAll();
            const bool stored = t->rollbackJournal.commitCount() != commits;
            const auto& shown = t.boxes.shown();
            const auto toldStored = std::find_if(shown.begin(), shown.end(), [](const auto& box) {
                return box.prompt.find("on tallennettu") != std::string::npos ||
                       box.prompt.find("ei voitu vahvistaa tallennetuksi") != std::string::npos;
            });
            const auto offeredEnd = std::find_if(shown.begin(), shown.end(), [](const auto& box) {
                return (box.style & 0xF) == ui::kRetryCancel;
            });
            if (stored && met) {
                EXPECT_NE(toldStored, shown.end());
                EXPECT_LT(toldStored - shown.begin(), offeredEnd - shown.begin());
            }
            TestTill next(t, "01");
            manageDataFiles(*next, 0);
            next->files.closeAll();
            EXPECT_EQ(readBytes(t.folder->file("DALMO.006")), stored ? before + kKeyBytes : before);
            if (!met) break;
        }
        EXPECT_GT(ended, 0);
    }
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
