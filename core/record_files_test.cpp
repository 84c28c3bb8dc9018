#include "core/record_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/program_exit.h"
#include "core/wait_notice.h"
#include "platform/text.h"
#include "tests/support/contending_till.h"
#include "tests/support/data_set_soundness.h"
#include "tests/support/file_calls.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using platform::File;
using platform::FileError;
using namespace platform::literals;
using testing_support::bytesOf;
using testing_support::FileCallRecorder;
using testing_support::numberedPrompt;
using testing_support::prepareContendedFolder;
using testing_support::ProcessTill;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::sellContendedLine;
using testing_support::TestTill;
using testing_support::writeBytes;
using testing_support::writeNumberedMessages;

using testing_support::changedOutside;
using testing_support::DataSetBytes;
using testing_support::dataSetBytes;
using testing_support::describe;
using testing_support::MayChange;

// The data set that tills take turns on, as it stands before they do.
DataSetBytes turnsTakenOn(core::Till& till) {
    prepareContendedFolder(till);
    return dataSetBytes(till.dataFolder);
}

// Tills that took turns with brackets that write nothing leave the data set sound and as it was,
// but for the writer lock's queue and a rollback journal.
void expectOnlyTurnsTaken(const DataSetBytes& before, const std::string& folder) {
    EXPECT_SOUND_DATA_SET(folder);
    EXPECT_EQ(
        describe(changedOutside(before, dataSetBytes(folder),
                                {MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")})),
        "");
}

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

double secondsSince(const TestTill& t, double start) {
    return (t.clock->now() - start) * 86400.0;
}

// Two tills on one folder, the first inside its bracket: the second one's bracket must wait.
struct FirstWriting {
    FirstWriting() {
        writeNumberedMessages(*first);
        before = turnsTakenOn(*first);
        manageDataFiles(*first, 0);
        manageDataFiles(*second, 0);
        enterWriteMode(*first);
    }
    // Both tills done: the data set is sound and holds what it held.
    void expectOnlyTurnsTaken() {
        first->files.closeAll();
        second->files.closeAll();
        core::expectOnlyTurnsTaken(before, first->dataFolder);
    }
    TestTill first{"01"};
    TestTill second{first, "02"};
    DataSetBytes before;
};

// The second till waits for the first one's change: after five seconds its user reads message 113
// in the wait notice, which goes away by itself the moment the first till lets go, no key pressed.
TEST(RecordFiles, SecondWriterTellsByTheNoticeUntilTheFirstLeaves) {
    FirstWriting tills;
    TestTill& first = tills.first;
    TestTill& second = tills.second;
    const double start = first.clock->now();
    std::vector<int64_t> quietWaits;  // the clock's ticks
    std::optional<WaitNoticeText> told;
    double toldAfter = 0;
    first.clock->onWait = [&] {
        if (told) return;
        told = shownWaitNotice(*second);
        if (!told) {
            quietWaits.push_back(first.clock->tickMs());
            return;
        }
        toldAfter = secondsSince(first, start);
        leaveWriteMode(*first);
    };
    enterWriteMode(*second);
    first.clock->onWait = nullptr;

    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->text, numberedPrompt(113));
    EXPECT_EQ(told->title, " VIRHETILANNE");  // the kind of the numbered file's records
    EXPECT_GE(toldAfter, 5.0);
    EXPECT_LT(toldAfter, 5.25);
    // Meanwhile the windows were kept drawn at least five times a second.
    ASSERT_FALSE(quietWaits.empty());
    for (std::size_t n = 1; n < quietWaits.size(); ++n)
        EXPECT_LE(quietWaits[n] - quietWaits[n - 1], 200) << n;
    EXPECT_DOUBLE_EQ(secondsSince(first, start), toldAfter) << "taken at the first look after";
    EXPECT_FALSE(shownWaitNotice(*second).has_value());
    EXPECT_TRUE(second.boxes.shown().empty());
    EXPECT_EQ(second->writeModeDepth, 1);
    // Meanwhile the first till reads again; the second now holds the writer lock.
    EXPECT_EQ(first->files.at(kItemSlot).share(), platform::Share::DenyNone);
    EXPECT_FALSE(canOpenWriteLocked(first.folder->file("DALMO.RWL")));
    leaveWriteMode(*second);
    tills.expectOnlyTurnsTaken();
}

// A wait that ends by a failure takes its notice with it.
TEST(RecordFiles, TheNoticeGoesWithAWaitThatFails) {
    FirstWriting tills;
    TestTill& first = tills.first;
    TestTill& second = tills.second;
    first.clock->onWait = [&] {
        if (shownWaitNotice(*second)) throw std::runtime_error("odotus katkesi");
    };
    EXPECT_THROW(enterWriteMode(*second), std::runtime_error);
    first.clock->onWait = nullptr;
    EXPECT_FALSE(shownWaitNotice(*second).has_value());
    EXPECT_TRUE(second.boxes.shown().empty());
    leaveWriteMode(*first);
}

// A till without windows has no one to tell: it waits as long as it must, without a box, in
// pieces as long as the patience.
TEST(RecordFiles, AWriterWithoutWindowsWaitsUntoldInPiecesOfItsPatience) {
    FirstWriting tills;
    TestTill& first = tills.first;
    TestTill& second = tills.second;
    second->app = nullptr;
    const int64_t start = first.clock->tickMs();
    int looks = 0;
    first.clock->onWait = [&] {
        ++looks;
        if (first.clock->tickMs() - start >= 10'000 && first->writeModeDepth > 0)
            leaveWriteMode(*first);
    };
    enterWriteMode(*second);
    first.clock->onWait = nullptr;
    EXPECT_GE(first.clock->tickMs() - start, 10'000);
    EXPECT_LE(looks, 5) << "looked at in pieces of its patience, not short ones";
    EXPECT_TRUE(second.boxes.shown().empty());
    EXPECT_EQ(second.app.existingForm<WaitNotice>(), nullptr);
    EXPECT_EQ(second->writeModeDepth, 1);
    leaveWriteMode(*second);
    tills.expectOnlyTurnsTaken();
}

TEST(RecordFiles, AWriterInAnotherProcessIsWaitedForUntilItDies) {
    TestTill t("02");
    const DataSetBytes before = turnsTakenOn(*t);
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
    t.clock->onWait = [&] {
        if (killed || !shownWaitNotice(*t)) return;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        killed = true;
    };
    enterWriteMode(*t);
    t.clock->onWait = nullptr;
    EXPECT_TRUE(killed);
    EXPECT_EQ(t->writeModeDepth, 1);
    leaveWriteMode(*t);
    t->files.closeAll();
    expectOnlyTurnsTaken(before, t->dataFolder);
}

// Whether the process is blocked on a lock request, waiting in the system's queue of the lock.
bool waitsForLock(pid_t process) {
    std::ifstream wchan("/proc/" + std::to_string(process) + "/wchan");
    std::string waitingIn;
    std::getline(wchan, waitingIn);
    return waitingIn == "fcntl_setlk";
}

// Each of three tills asks for the writer lock while the one before it is already waiting; the
// holder lets go and at once asks again. The first to wait holds the turn and is served next,
// before the holder asking again; the tills queued behind the turn are all served, in the order
// the kernel wakes them, which it does not promise to keep.
TEST(RecordFiles, TheTillHoldingTheTurnIsServedNextAndEveryWaiterIsServed) {
    TestTill t("01");
    const std::string folder = t.folder->path();
    const DataSetBytes before = turnsTakenOn(*t);
    const std::string served = folder + "served";
    const auto bracket = [&](ProcessTill& till, char mark) {
        enterWriteMode(*till);
        const int fd = ::open(served.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        (void)!::write(fd, &mark, 1);
        ::close(fd);
        leaveWriteMode(*till);
    };
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    // Tills left waiting by a failed step would wait on without end.
    struct Children {
        std::vector<pid_t> pids;
        ~Children() {
            for (const pid_t pid : pids) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } left;
    std::vector<pid_t>& children = left.pids;
    const pid_t holder = ::fork();
    if (holder == 0) {
        platform::SystemClock clock;
        ProcessTill till(folder, "01", clock);
        enterWriteMode(*till);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(go[0], &c, 1);
        const int fd = ::open(served.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        (void)!::write(fd, "H", 1);
        ::close(fd);
        leaveWriteMode(*till);
        bracket(till, 'H');
        ::_exit(till.boxes.shown().empty() ? 0 : 1);
    }
    children.push_back(holder);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    for (const char mark : {'A', 'B', 'C'}) {
        const pid_t child = ::fork();
        if (child == 0) {
            platform::SystemClock clock;
            ProcessTill till(folder, std::string("0") + static_cast<char>('2' + mark - 'A'), clock);
            bracket(till, mark);
            ::_exit(till.boxes.shown().empty() ? 0 : 1);
        }
        children.push_back(child);
        // The next till asks only once this one waits in the queue: the first one then holds
        // the turn, the others wait for it.
        for (int n = 0; n < 30'000 && !waitsForLock(child); ++n) ::usleep(1000);
        ASSERT_TRUE(waitsForLock(child));
    }
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    children.clear();
    const std::string order = readBytes(served);
    ASSERT_EQ(order.size(), 5u) << order;
    EXPECT_EQ(order.substr(0, 2), "HA") << order;
    std::string behindTheTurn = order.substr(2);
    std::sort(behindTheTurn.begin(), behindTheTurn.end());
    EXPECT_EQ(behindTheTurn, "BCH") << order;
    expectOnlyTurnsTaken(before, folder);
}

// The order of opening, flushing and letting go is the protocol between tills: the writer lock is
// taken before any data file and given back only after every data file is on the disk.
TEST(RecordFiles, TheReadSetTheWriteSetAndTheLeaveKeepTheirOrder) {
    TestTill t("01");
    FileCallRecorder calls(t.folder->path());
    using Calls = std::vector<std::string>;
    const Calls readSet = {"open DALMO.001 r", "open DALMO.002 r", "open DALMO.003 r",
                           "open DALMO.004 r", "open DALMO.005 r", "open DALMO.006 r",
                           "open DALMO.000 r", "open DALMO.014 r", "open DALMO.01H rw"};
    const Calls readSetClosed = {"close DALMO.001", "close DALMO.002", "close DALMO.003",
                                 "close DALMO.004", "close DALMO.005", "close DALMO.000",
                                 "close DALMO.006", "close DALMO.01H", "close DALMO.014"};
    const auto then = [](Calls first, const Calls& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };

    manageDataFiles(*t, 0);
    EXPECT_EQ(calls.take(), readSet);

    enterWriteMode(*t);
    EXPECT_EQ(calls.take(),
              then(readSetClosed, {"open DALMO.01H rw",
                                   // the queue's open of the lock file, and the lock's own
                                   "open DALMO.RWL rw", "open DALMO.RWL rw", "close DALMO.RWL",
                                   "open DALMO.003 rw", "open DALMO.014 rw", "open DALMO.006 rw",
                                   "open DALMO.005 rw", "open DALMO.002 rw", "open DALMO.001 rw",
                                   "open DALMO.000 rw", "open DALMO.004 rw"}));
    enterWriteMode(*t);
    leaveWriteMode(*t);
    EXPECT_EQ(calls.take(), Calls{});

    // Only the files the change wrote are flushed, side by side, and closed once the commit mark
    // is on the disk; those it left alone are closed first.
    const std::string byte = "x";
    t->files.at(kJournalSlot).writeAt(0, byte);
    t->files.at(kItemHistorySlot).writeAt(0, byte);
    leaveWriteMode(*t);
    // The rollback journal was forced to disk before the changes were made, and its commit mark
    // once they were.
    EXPECT_EQ(calls.take(),
              then({"flush DALMO.UND", "close DALMO.000", "close DALMO.001", "close DALMO.002",
                    "close DALMO.005", "close DALMO.006", "close DALMO.014", "flush DALMO.004",
                    "flush DALMO.003", "flush DALMO.UND", "close DALMO.004", "close DALMO.003",
                    "close DALMO.RWL", "close DALMO.01H"},
                   readSet));

    // A print inside a bracket lets everything go; the write set comes back in its own order,
    // without the writer lock.
    enterWriteMode(*t);
    t->files.at(kKeySlot).writeAt(0, byte);
    manageDataFiles(*t, 0);
    calls.take();
    reopenWriteSet(*t);
    EXPECT_EQ(calls.take(),
              then(readSetClosed, {"open DALMO.01H rw", "open DALMO.000 rw", "open DALMO.001 rw",
                                   "open DALMO.002 rw", "open DALMO.003 rw", "open DALMO.004 rw",
                                   "open DALMO.005 rw", "open DALMO.006 rw", "open DALMO.014 rw"}));
    // What was written before the files were let go is still flushed when the change ends.
    leaveWriteMode(*t);
    const Calls leave = calls.take();
    EXPECT_EQ(std::count(leave.begin(), leave.end(), "flush DALMO.005"), 1);
    EXPECT_EQ(std::count(leave.begin(), leave.end(), "flush DALMO.UND"), 1);
    EXPECT_EQ(std::count_if(leave.begin(), leave.end(),
                            [](const std::string& call) { return call.starts_with("flush"); }),
              2);
}

// The till's own file stays open from bracket to bracket: a bracket flushes it when it changed
// it, and a later one that leaves it alone does not flush it again.
TEST(RecordFiles, TheTillsOwnFileIsFlushedByTheBracketsThatChangeIt) {
    const struct {
        const char* name;
        bool secondWritesOwnFile;
        bool flushed;
    } cases[] = {
        {"the next bracket changes it too", true, true},
        {"the next bracket leaves it alone", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestTill t("01");
        manageDataFiles(*t, 0);
        const std::string byte = "x";
        enterWriteMode(*t);
        writeTillPointers(*t, {platform::Currency::fromUnits(7), platform::Currency::fromUnits(9)});
        leaveWriteMode(*t);
        FileCallRecorder calls(t.folder->path());
        enterWriteMode(*t);
        t->files.at(kJournalSlot).writeAt(0, byte);
        if (c.secondWritesOwnFile)
            writeTillPointers(*t,
                              {platform::Currency::fromUnits(8), platform::Currency::fromUnits(9)});
        leaveWriteMode(*t);
        const auto leave = calls.take();
        EXPECT_NE(std::find(leave.begin(), leave.end(), "flush DALMO.004"), leave.end());
        EXPECT_EQ(std::find(leave.begin(), leave.end(), "flush DALMO.01H") != leave.end(),
                  c.flushed);
        // What the disk holds, read again.
        t->files.closeAll();
        manageDataFiles(*t, 0);
        EXPECT_EQ(readTillPointers(*t).lastLogRecord,
                  platform::Currency::fromUnits(c.secondWritesOwnFile ? 8 : 7));
    }
}

TEST(RecordFiles, PrintingInsideABracketKeepsTheDataFilesButNotTheWriterLock) {
    FirstWriting tills;
    TestTill& first = tills.first;
    TestTill& second = tills.second;
    manageDataFiles(*first, 0);  // the receipt print closes everything
    reopenWriteSet(*first);
    EXPECT_FALSE(first->files.isOpen(kWriterLockSlot));
    EXPECT_EQ(first->files.at(kItemIndexSlot).share(), platform::Share::DenyWrite);
    EXPECT_TRUE(canOpenWriteLocked(first.folder->file("DALMO.RWL")));

    // The second till gets the writer lock but waits on the first data file, telling its user.
    std::optional<WaitNoticeText> told;
    first.clock->onWait = [&] {
        if (told || !(told = shownWaitNotice(*second))) return;
        EXPECT_FALSE(second->files.isOpen(kItemIndexSlot));
        leaveWriteMode(*first);
    };
    enterWriteMode(*second);
    first.clock->onWait = nullptr;
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->text, numberedPrompt(113));
    EXPECT_FALSE(shownWaitNotice(*second).has_value());
    EXPECT_TRUE(second.boxes.shown().empty());
    EXPECT_EQ(second->files.at(kItemIndexSlot).share(), platform::Share::DenyWrite);
    leaveWriteMode(*second);
    tills.expectOnlyTurnsTaken();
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
    writeNumberedMessages(*t);
    manageDataFiles(*t, 0);
    EXPECT_THROW(manageDataFiles(*twin, 0), ProgramExit);
    ASSERT_EQ(twin.boxes.shown().size(), 1u);
    EXPECT_EQ(twin.boxes.shown()[0].prompt, numberedPrompt(125));
    for (int slot = 1; slot < FileTable::kSlots; ++slot) EXPECT_FALSE(twin->files.isOpen(slot));
}

TEST(RecordFiles, AnUnreachableDataFolderIsToldNotWaitedFor) {
    TestTill t("01");
    writeNumberedMessages(*t);
    t->dataFolder = t.folder->path() + "puuttuu/";
    t.boxes.queueAnswer(ui::kAnswerRetry);
    // Cancel gives the change up; the folder cannot be read either, and Cancel then ends.
    t.boxes.queueAnswer(ui::kAnswerCancel);
    t.boxes.queueAnswer(ui::kAnswerCancel);
    EXPECT_THROW(enterWriteMode(*t), ProgramExit);
    ASSERT_EQ(t.boxes.shown().size(), 3u);
    EXPECT_EQ(t->writeModeDepth, 0);
    // Not a numbered message: the box names the file and asks whether to try again.
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find("Tiedostoa " + t.folder->path() + "puuttuu/DALMO"), std::string::npos)
        << prompt;
    EXPECT_NE(prompt.find("Yritetäänkö uudelleen?"_w), std::string::npos) << prompt;
    EXPECT_EQ(prompt.find("viesti"), std::string::npos) << prompt;
    EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
    EXPECT_EQ(t.boxes.shown()[0].style & 7, ui::kRetryCancel);
}

// Another till holds a file of the read set to itself for a moment (its start mending the data
// set): the box names the file, says that another till uses it and that the user waits for it,
// never that the folder's connection or rights are to be checked; Retry once it is let go opens
// the set.
TEST(RecordFiles, AFileAnotherTillHoldsToItselfIsWaitedForOnRetry) {
    for (const char* name : {"DALMO.002", "DALMO.005"}) {
        SCOPED_TRACE(name);
        TestTill t("01");
        writeNumberedMessages(*t);
        t->files.closeAll();
        std::optional<File> held(File::openExclusive(t->dataFolder + name));
        t.boxes.onShow = [&](const ui::ShownBox&) {
            held.reset();
            t.boxes.queueAnswer(ui::kAnswerRetry);
        };
        manageDataFiles(*t, 0);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt,
                  "Tiedostoa " + t->dataFolder + name +
                      " ei voi avata: toinen kassa käyttää sitä.\nOdota, että toinen kassa saa "
                      "työnsä valmiiksi. Yritetäänkö uudelleen?"_w);
        EXPECT_TRUE(t->files.isOpen(kItemSlot));
        EXPECT_TRUE(t->files.isOpen(kKeySlot));
    }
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

    // A delete, done or not, waits for nothing.
    const int64_t before = t.clock->tickMs();
    deleteFileQuietly(*t, t.folder->file("ei-ole.txt"));
    deleteFileQuietly(*t, t.folder->file("data.txt"));
    EXPECT_FALSE(platform::fileExists(t.folder->file("data.txt")));
    EXPECT_EQ(t.clock->tickMs(), before);

    makeDirectoryQuietly(t.folder->path() + "uusi");
    makeDirectoryQuietly(t.folder->path() + "uusi");
    EXPECT_TRUE(platform::folderExists(t.folder->path() + "uusi"));
}

TEST(RecordFiles, ReportFileBusyWhileAnotherTillHoldsIt) {
    TestTill t("01");
    writeNumberedMessages(*t);
    // The report text lives in the work folder; one in the data folder is another till's matter.
    t->workFolder = t.folder->path() + "tyo/";
    makeDirectoryQuietly(t->workFolder);
    File data = File::open(t.folder->file("DALMO.txt"), platform::Access::ReadWrite,
                           platform::Share::DenyWrite, platform::Create::IfMissing);
    EXPECT_EQ(isReportFileBusy(*t), 0);
    EXPECT_TRUE(platform::fileExists(t->workFolder + "DALMO.txt"));
    File other = File::openWriteLocked(t->workFolder + "DALMO.txt");
    EXPECT_EQ(isReportFileBusy(*t), 1);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, numberedPrompt(126));
}

TEST(RecordFiles, CompanionReleaseIsWaitedForWithMessage133) {
    TestTill t("01");
    writeNumberedMessages(*t);
    testing_support::writeBytes(t.folder->file("DAL03.DAT"), "lasku");
    auto held = std::make_optional(File::openExclusive(t.folder->file("DAL03.TEE")));
    int shown = 0;
    t.boxes.onShow = [&](const ui::ShownBox& box) {
        EXPECT_EQ(box.prompt, numberedPrompt(133));
        if (++shown == 2) held.reset();  // the companion finishes after the second reminder
    };
    const double start = t.clock->now();
    waitForCompanionRelease(*t);
    EXPECT_EQ(shown, 2);
    EXPECT_GE((t.clock->now() - start) * 86400.0, 14.0);
    EXPECT_FALSE(platform::fileExists(t.folder->file("DAL03.DAT")));
}

// A fake clock that also gives the processor away when the till waits, so that the tills of
// several processes take turns rather than spin.
class NappingClock : public platform::FakeClock {
  public:
    using FakeClock::FakeClock;
    void sleepMs(int milliseconds) override {
        FakeClock::sleepMs(milliseconds);
        ::usleep(500);
    }
};

// One till of the contention test, in a process of its own.
void runContendingTill(const std::string& folder, int till, int brackets) {
    // Clocks that disagree by minutes, as the clocks of separate machines do.
    NappingClock clock(45000.5 - till / 1440.0);
    ProcessTill t(folder, "0" + std::to_string(till), clock);
    for (int i = 0; i < brackets; ++i) {
        sellContendedLine(*t, till, i);
        clock.advanceMs(700);
    }
    t->files.closeAll();
}

TEST(RecordFiles, FourTillsInFourProcessesLoseAndDoubleNothing) {
    constexpr int kTills = 4;
    constexpr int kBrackets = 20;
    TestTill t("01");
    const DataSetBytes before = turnsTakenOn(*t);
    const int32_t headerKeys =
        static_cast<int32_t>(readBytes(t.folder->file("DALMO.005")).size() / KeyRecord::kSize);
    const auto journalBefore =
        static_cast<int64_t>(before.at("DALMO.004").size() / LogRecord::kSize);

    std::vector<pid_t> children;
    for (int till = 1; till <= kTills; ++till) {
        const pid_t child = ::fork();
        if (child == 0) {
            int status = 0;
            try {
                runContendingTill(t.folder->path(), till, kBrackets);
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    const int total = kTills * kBrackets;
    const auto control = recordsOf<ControlRecord>(readBytes(t.folder->file("DALMO.000"))).at(0);
    EXPECT_EQ(control.voucherSeries, total);
    EXPECT_EQ(control.updateCounter, 0);

    const auto journal = recordsOf<LogRecord>(readBytes(t.folder->file("DALMO.004")));
    std::set<std::string> vouchers;
    for (std::size_t n = 0; n < journal.size(); ++n) {
        if (n > 0) {
            EXPECT_GE(journal[n].eventTime, journal[n - 1].eventTime) << n + 1;
        }
        if (journal[n].type() == LogRecordType::SaleLine) {
            EXPECT_TRUE(vouchers.insert(journal[n].voucherNumber.str()).second)
                << "voucher " << journal[n].voucherNumber.str() << " twice";
        }
    }
    EXPECT_EQ(vouchers.size(), static_cast<std::size_t>(total));

    const auto items = recordsOf<products::ProductRecord>(readBytes(t.folder->file("DALMO.002")));
    const auto index = recordsOf<IndexEntryRecord>(readBytes(t.folder->file("DALMO.001")));
    ASSERT_EQ(items.size(), static_cast<std::size_t>(total));
    ASSERT_EQ(index.size(), items.size());
    std::set<int32_t> indexed;
    for (std::size_t n = 0; n < index.size(); ++n) {
        if (n > 0) {
            EXPECT_LE(index[n - 1].key, index[n].key) << n + 1;
        }
        ASSERT_GE(index[n].recordNumber, 1);
        ASSERT_LE(index[n].recordNumber, total);
        EXPECT_EQ(items[static_cast<std::size_t>(index[n].recordNumber - 1)].code.str(),
                  index[n].key.str());
        indexed.insert(index[n].recordNumber);
    }
    EXPECT_EQ(indexed.size(), items.size());

    const auto keys = recordsOf<KeyRecord>(readBytes(t.folder->file("DALMO.005")));
    const auto keyIndex = recordsOf<KeyRecord>(readBytes(t.folder->file("DALMO.006")));
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(headerKeys + kBrackets));
    EXPECT_EQ(keyIndex.size(), keys.size());
    EXPECT_EQ(platform::fileLength(t.folder->file("DALMO.014")),
              static_cast<int64_t>(keys.size() * 316));
    std::map<std::string, int> created;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        EXPECT_EQ(keys[n].recordNumber, static_cast<int32_t>(n + 1));
        ++created[keys[n].key.trimmed()];
    }
    for (int i = 0; i < kBrackets; ++i) {
        EXPECT_EQ(created["A" + std::to_string(1000 + i)], 1) << i;
    }
    for (std::size_t n = 1; n < keyIndex.size(); ++n)
        EXPECT_LT(keyIndex[n - 1].key, keyIndex[n].key) << n + 1;

    // The sales only added to what was there, and the data set is sound.
    EXPECT_SOUND_DATA_SET(t->dataFolder);
    std::vector<MayChange> sales = {MayChange::record("DALMO.000", 1),
                                    MayChange::whole("DALMO.001"),
                                    MayChange::whole("DALMO.002"),
                                    MayChange::from("DALMO.004", journalBefore + 1),
                                    MayChange::from("DALMO.005", headerKeys + 1),
                                    MayChange::whole("DALMO.006"),
                                    MayChange::from("DALMO.014", headerKeys + 1),
                                    MayChange::whole("DALMO.RWL"),
                                    MayChange::whole("DALMO.UND")};
    for (int till = 1; till <= kTills; ++till)
        sales.push_back(MayChange::whole("DALMO.0" + std::to_string(till) + "H"));
    EXPECT_EQ(describe(changedOutside(before, dataSetBytes(t->dataFolder), sales)), "");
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
