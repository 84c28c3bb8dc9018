#include "core/record_files.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "core/program_exit.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using platform::File;
using platform::FileError;
using testing_support::TestTill;

bool canOpenWriteLocked(const std::string& path) {
    try {
        File::openWriteLocked(path);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

TEST(RecordFiles, ReadSetOpensTheCoreFilesSharedAndTheTillLockExclusively) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 15}) {
        ASSERT_TRUE(t->files.isOpen(slot)) << slot;
        EXPECT_EQ(t->files.at(slot).share(), platform::Share::DenyNone);
    }
    EXPECT_EQ(t->files.at(kTillLockSlot).path(), t.folder->file("DALMO.01H"));
    EXPECT_EQ(t->files.at(kItemIndexSlot).path(), t.folder->file("DALMO.001"));
    EXPECT_EQ(t->files.at(kSystemSlot).path(), t.folder->file("DALMO.000"));
    // Reading never blocks a writer.
    EXPECT_TRUE(canOpenWriteLocked(t.folder->file("DALMO.002")));

    TestTill blank(t, "  ");
    manageDataFiles(*blank, 0);
    EXPECT_FALSE(blank->files.isOpen(kTillLockSlot));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.  H")));
}

TEST(RecordFiles, NestedBracketOnlyCountsAndRestamps) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    enterWriteMode(*t);
    EXPECT_EQ(t->files.at(kWriterLockSlot).path(), t.folder->file("DALMO.RWL"));
    EXPECT_EQ(t->files.at(kJournalSlot).share(), platform::Share::DenyWrite);
    t.clock->advanceMs(2000);
    enterWriteMode(*t);
    EXPECT_EQ(t->writeModeDepth, 2);
    EXPECT_DOUBLE_EQ(t->transactionTime, t.clock->now());
    leaveWriteMode(*t);
    EXPECT_TRUE(t->files.isOpen(kWriterLockSlot));
    EXPECT_FALSE(canOpenWriteLocked(t.folder->file("DALMO.RWL")));
    leaveWriteMode(*t);
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_FALSE(t->files.isOpen(kWriterLockSlot));
    EXPECT_EQ(t->files.at(kJournalSlot).share(), platform::Share::DenyNone);
    EXPECT_TRUE(canOpenWriteLocked(t.folder->file("DALMO.RWL")));

    // Unbalanced leaves leave the depth below 0; the next enter repairs it.
    leaveWriteMode(*t);
    leaveWriteMode(*t);
    EXPECT_LT(t->writeModeDepth, 0);
    enterWriteMode(*t);
    EXPECT_EQ(t->writeModeDepth, 1);
    EXPECT_TRUE(t->files.isOpen(kWriterLockSlot));
    leaveWriteMode(*t);
}

TEST(RecordFiles, SecondWriterWaitsWithMessage113UntilTheFirstLeaves) {
    TestTill first("01");
    TestTill second(first, "02");
    manageDataFiles(*first, 0);
    manageDataFiles(*second, 0);
    enterWriteMode(*first);
    const double start = first.clock->now();
    // The first till finishes its change while the second one's user reads message 113.
    second.boxes.onShow = [&](const ui::ShownBox&) { leaveWriteMode(*first); };
    enterWriteMode(*second);
    ASSERT_EQ(second.boxes.shown().size(), 1u);
    EXPECT_EQ(second.boxes.shown()[0].title.empty(), false);
    const double waitedSeconds = (second.clock->now() - start) * 86400.0;
    EXPECT_GE(waitedSeconds, 5.0);
    EXPECT_LT(waitedSeconds, 6.0);
    EXPECT_EQ(second->writeModeDepth, 1);
    // Meanwhile the first till reads again; the second now holds the writer lock.
    EXPECT_EQ(first->files.at(kItemSlot).share(), platform::Share::DenyNone);
    EXPECT_FALSE(canOpenWriteLocked(first.folder->file("DALMO.RWL")));
    leaveWriteMode(*second);
}

TEST(RecordFiles, AWriterInAnotherProcessIsWaitedForUntilItDies) {
    TestTill t("02");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        TestTill other(t, "01");
        manageDataFiles(*other, 0);
        enterWriteMode(*other);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    manageDataFiles(*t, 0);
    bool killed = false;
    t.boxes.onShow = [&](const ui::ShownBox&) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        killed = true;
    };
    enterWriteMode(*t);
    EXPECT_TRUE(killed);
    EXPECT_EQ(t->writeModeDepth, 1);
    leaveWriteMode(*t);
}

TEST(RecordFiles, PrintingInsideABracketKeepsTheDataFilesButNotTheWriterLock) {
    TestTill first("01");
    TestTill second(first, "02");
    manageDataFiles(*first, 0);
    manageDataFiles(*second, 0);
    enterWriteMode(*first);
    manageDataFiles(*first, 0);  // the receipt print closes everything
    reopenWriteSet(*first);
    EXPECT_FALSE(first->files.isOpen(kWriterLockSlot));
    EXPECT_EQ(first->files.at(kItemIndexSlot).share(), platform::Share::DenyWrite);
    EXPECT_TRUE(canOpenWriteLocked(first.folder->file("DALMO.RWL")));

    // The second till gets the writer lock but waits on the first data file.
    second.boxes.onShow = [&](const ui::ShownBox&) {
        EXPECT_FALSE(second->files.isOpen(kItemIndexSlot));
        leaveWriteMode(*first);
    };
    enterWriteMode(*second);
    EXPECT_EQ(second.boxes.shown().size(), 1u);
    EXPECT_EQ(second->files.at(kItemIndexSlot).share(), platform::Share::DenyWrite);
    leaveWriteMode(*second);
}

TEST(RecordFiles, MinimisingClosesAndRestoringReopensOnce) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    manageDataFiles(*t, 5);
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 15}) EXPECT_FALSE(t->files.isOpen(slot)) << slot;
    EXPECT_TRUE(t->dataFilesClosed);
    manageDataFiles(*t, 6);
    EXPECT_TRUE(t->files.isOpen(kTillLockSlot));
    // Restoring again does nothing: the files opened by the first restore stay as they are.
    const int descriptor = t->files.at(kItemIndexSlot).descriptor();
    EXPECT_NO_THROW(manageDataFiles(*t, 6));
    EXPECT_EQ(t->files.at(kItemIndexSlot).descriptor(), descriptor);
    EXPECT_FALSE(t->dataFilesClosed);
}

TEST(RecordFiles, ReopeningTheReadSetKeepsTheTillsOwnLock) {
    // Ways in which the read set is opened again while the till still holds its lock file.
    const struct {
        const char* how;
        std::function<void(TestTill&)> reopen;
    } cases[] = {
        {"a refresh that failed and was retried",
         [](TestTill& t) {
             // The data folder is out of reach for a moment (a network break).
             const std::string folder = t->dataFolder;
             t->dataFolder = folder + "poissa/";
             t.boxes.onShow = [&](const ui::ShownBox&) { t->dataFolder = folder; };
             t.boxes.queueAnswer(ui::kAnswerRetry);
             refreshReadSet(*t);
             t.boxes.onShow = nullptr;
             EXPECT_EQ(t.boxes.shown().size(), 1u);
         }},
        {"a restore after a bracket while the files were let go",
         [](TestTill& t) {
             manageDataFiles(*t, 5);
             enterWriteMode(*t);
             leaveWriteMode(*t);
             manageDataFiles(*t, 6);
             EXPECT_TRUE(t.boxes.shown().empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TestTill t("01");
        manageDataFiles(*t, 0);
        EXPECT_NO_THROW(c.reopen(t));
        EXPECT_TRUE(t->files.isOpen(kItemIndexSlot));
        ASSERT_TRUE(t->files.isOpen(kTillLockSlot));
        EXPECT_EQ(t->files.at(kTillLockSlot).path(), t.folder->file("DALMO.01H"));
        // Still held: a second program with the same till id is refused.
        TestTill twin(t, "01");
        EXPECT_THROW(manageDataFiles(*twin, 0), ProgramExit);
    }
}

TEST(RecordFiles, TheSameTillIdElsewhereEndsTheProgramWithMessage125) {
    TestTill t("01");
    TestTill twin(t, "01");
    manageDataFiles(*t, 0);
    EXPECT_THROW(manageDataFiles(*twin, 0), ProgramExit);
    EXPECT_EQ(twin.boxes.shown().size(), 1u);
    for (int slot = 1; slot < FileTable::kSlots; ++slot) EXPECT_FALSE(twin->files.isOpen(slot));
}

TEST(RecordFiles, AnUnreachableDataFolderIsToldNotWaitedFor) {
    TestTill t("01");
    t->dataFolder = t.folder->path() + "puuttuu/";
    t.boxes.queueAnswer(ui::kAnswerRetry);
    t.boxes.queueAnswer(ui::kAnswerCancel);
    EXPECT_THROW(enterWriteMode(*t), ProgramExit);
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("puuttuu/DALMO"), std::string::npos);
    EXPECT_EQ(t.boxes.shown()[0].style & 7, ui::kRetryCancel);
}

TEST(RecordFiles, SmallFileUtilities) {
    TestTill t("01");
    EXPECT_EQ(probeDataFile(*t, "   "), 2);
    EXPECT_EQ(probeDataFile(*t, "uusi.txt"), 0);
    EXPECT_FALSE(platform::fileExists(t.folder->file("uusi.txt")));
    testing_support::writeBytes(t.folder->file("tyhja.txt"), "");
    EXPECT_EQ(probeDataFile(*t, "tyhja.txt"), 0);
    EXPECT_FALSE(platform::fileExists(t.folder->file("tyhja.txt")));
    testing_support::writeBytes(t.folder->file("data.txt"), "x");
    EXPECT_EQ(probeDataFile(*t, "data.txt"), 1);
    EXPECT_EQ(probeDataFile(*t, "ei/kansiota.txt"), 5);
    {
        File held = File::openExclusive(t.folder->file("lukittu.txt"));
        EXPECT_EQ(probeDataFile(*t, "lukittu.txt"), 5);
    }

    const int64_t before = t.clock->tickMs();
    deleteFileQuietly(*t, t.folder->file("ei-ole.txt"));
    EXPECT_EQ(t.clock->tickMs(), before);
    deleteFileQuietly(*t, t.folder->file("data.txt"));
    EXPECT_EQ(t.clock->tickMs(), before + 100);

    makeDirectoryQuietly(t.folder->path() + "uusi");
    makeDirectoryQuietly(t.folder->path() + "uusi");
    EXPECT_TRUE(platform::folderExists(t.folder->path() + "uusi"));
}

TEST(RecordFiles, ReportFileBusyWhileAnotherTillHoldsIt) {
    TestTill t("01");
    EXPECT_EQ(isReportFileBusy(*t), 0);
    File other = File::openWriteLocked(t.folder->file("DALMO.txt"));
    EXPECT_EQ(isReportFileBusy(*t), 1);
    EXPECT_EQ(t.boxes.shown().size(), 1u);
}

TEST(RecordFiles, CompanionReleaseIsWaitedForWithMessage133) {
    TestTill t("01");
    testing_support::writeBytes(t.folder->file("DAL03.DAT"), "lasku");
    auto held = std::make_optional(File::openExclusive(t.folder->file("DAL03.TEE")));
    int shown = 0;
    t.boxes.onShow = [&](const ui::ShownBox&) {
        if (++shown == 2) held.reset();  // the companion finishes after the second reminder
    };
    const double start = t.clock->now();
    waitForCompanionRelease(*t);
    EXPECT_EQ(shown, 2);
    EXPECT_GE((t.clock->now() - start) * 86400.0, 14.0);
    EXPECT_FALSE(platform::fileExists(t.folder->file("DAL03.DAT")));
}

// Till 01 has just created the empty version file in its bracket and is about to write its first
// record: till 02's probe must not delete the file under it.
TEST(RecordFiles, AnEmptyFileAnotherTillHoldsIsNotDeleted) {
    TestTill one("01");
    TestTill two(one, "02");
    enterWriteMode(*one);
    const std::string versions = one.folder->file("DALMO.003");
    ASSERT_EQ(File::openSharedRead(versions).size(), 0);
    EXPECT_EQ(probeDataFile(*two, "DALMO.003"), 0);
    EXPECT_TRUE(platform::fileExists(versions));
    const std::string record(356, 'v');
    one->files.at(kItemHistorySlot).writeAt(0, record);
    leaveWriteMode(*one);
    EXPECT_EQ(testing_support::readBytes(versions), record);
    EXPECT_EQ(probeDataFile(*two, "DALMO.003"), 1);
}

TEST(RecordFiles, ACompanionFileThatCannotBeOpenedIsNamedWithRetryAndCancel) {
    TestTill t("01");
    t->workFolder = t.folder->path() + "puuttuu/";
    int shown = 0;
    t.boxes.onShow = [&](const ui::ShownBox&) {
        // The user creates the folder and tries again.
        if (++shown == 1) makeDirectoryQuietly(t->workFolder);
    };
    t.boxes.queueAnswer(ui::kAnswerRetry);
    waitForCompanionRelease(*t);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("puuttuu/DAL03.TEE"), std::string::npos);
    EXPECT_EQ(t.boxes.shown()[0].style & 7, ui::kRetryCancel);

    t.boxes.clear();
    t->workFolder = t.folder->path() + "ei-sitakaan/";
    t.boxes.queueAnswer(ui::kAnswerCancel);
    EXPECT_THROW(waitForCompanionRelease(*t), ProgramExit);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("DAL03.TEE"), std::string::npos);
}

}  // namespace
}  // namespace core
