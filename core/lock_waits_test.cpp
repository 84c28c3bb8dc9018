// A till that finds a data file held by another till (whose bracket let the writer lock go to
// print, or whose journal is still open) waits for it on every road that meets one, and the wait
// is the lock's alone: not a byte of any data file changes for it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/new_data_set.h"
#include "core/purge_switch.h"
#include "core/record_files.h"
#include "core/wait_notice.h"
#include "platform/file.h"
#include "tests/support/data_set_soundness.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/planted_journal.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::TestTill;

// The data files a bracket opens write-locked.
const std::vector<std::string> kWriteSet = {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.003",
                                            "DALMO.004", "DALMO.005", "DALMO.006", "DALMO.014"};

using DataBytes = std::map<std::string, std::string>;

// A till on a new data set, with its read set open.
class LockWaits : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::installShippedTables(t->programFolder);
        testing_support::writeNumberedMessages(*t);
        enterWriteMode(*t);
        createDefaultDatabase(*t);
        leaveWriteMode(*t);
        manageDataFiles(*t, 0);
        before = dataBytes();
    }
    DataBytes dataBytes() const {
        DataBytes bytes;
        for (const std::string& name : kWriteSet) bytes[name] = readBytes(t.folder->file(name));
        return bytes;
    }
    // The user was told of the wait at least once, with message 113.
    // Runs `letGo` each time the till, waiting, tells its user so, and keeps what it told.
    void whenTold(std::function<void()> letGo) {
        told.clear();
        t.clock->onWait = [this, letGo] {
            if (const std::optional<WaitNoticeText> notice = shownWaitNotice(*t)) {
                told.push_back(notice->text);
                letGo();
            }
        };
    }
    // The user was told of the wait, with message 113, and no box asked anything meanwhile.
    void expectToldOfTheWait() {
        t.clock->onWait = nullptr;
        ASSERT_FALSE(told.empty());
        for (const std::string& text : told) EXPECT_EQ(text, numberedPrompt(113));
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_FALSE(shownWaitNotice(*t).has_value());
    }

    TestTill t{"01"};
    DataBytes before;
    std::vector<std::string> told;
};

// A road to a data file: what happens before the other till takes its hold, and the work that
// meets the hold.
struct Road {
    const char* name;
    std::function<void(Till&)> prepare;
    std::function<void(Till&)> meet;
    bool journalOnly = false;
};

const Road kRoads[] = {
    {"the bracket's enter", [](Till&) {},
     [](Till& till) {
         enterWriteMode(till);
         leaveWriteMode(till);
     }},
    {"the write set reopened after a print",
     [](Till& till) {
         enterWriteMode(till);
         manageDataFiles(till, 0);
     },
     [](Till& till) {
         reopenWriteSet(till);
         leaveWriteMode(till);
     }},
    {"a journal append outside a bracket", [](Till&) {},
     [](Till& till) { (void)openWriteLockedWaiting(till, till.dataFolder + "DALMO.004"); }, true},
};

TEST_F(LockWaits, AWaitOnAnyDataFileAnotherTillHoldsLeavesItsBytesAlone) {
    for (const Road& road : kRoads) {
        for (const std::string& name : kWriteSet) {
            if (road.journalOnly && name != "DALMO.004") continue;
            SCOPED_TRACE(std::string(road.name) + ", " + name + " held");
            t.boxes.clear();
            road.prepare(*t);
            // Another till's hold, let go while the user is told of the wait.
            std::optional<platform::File> held =
                platform::File::openWriteLocked(t.folder->file(name));
            whenTold([&] { held.reset(); });
            road.meet(*t);
            EXPECT_FALSE(held.has_value());
            expectToldOfTheWait();
            EXPECT_EQ(t->writeModeDepth, 0);
            EXPECT_EQ(dataBytes(), before);
            EXPECT_SOUND_DATA_SET(t->dataFolder);
        }
    }
}

// A purge whose switch stopped at a data file another till held is finished before anything is
// read, once the file is let go: the purge's own change is all that moves.
TEST_F(LockWaits, APurgeLeftHalfDoneWaitsForTheFileItNeeds) {
    // Held to itself, as another till's start holds a file it mends (this till's files closed).
    t->files.closeAll();
    std::optional<platform::File> held = platform::File::openExclusive(t.folder->file("DALMO.000"));
    // The purge's new keys, the same as the old ones, and its control record, which begins as
    // the old one does: the data set stays sound whatever of the switch is made.
    testing_support::writeBytes(t.folder->file("DALMO.TM3"), before["DALMO.005"]);
    const std::string control = before["DALMO.000"].substr(0, 3);
    {
        PurgeSwitch purge(t->dataFolder, {"DALMO.TM3"});
        EXPECT_THROW(purge.commit({PurgeSwitchStep::replace("DALMO.005", "DALMO.TM3"),
                                   PurgeSwitchStep::write("DALMO.000", 0, control)},
                                  [](const std::string&) { return nullptr; }),
                     platform::FileError);
    }
    // The writes go before the replacements: the keys wait for the control record.
    EXPECT_TRUE(platform::fileExists(t.folder->file("DALMO.TM3")));
    ASSERT_TRUE(purgeSwitchCommitted(t->dataFolder));
    whenTold([&] { held.reset(); });
    manageDataFiles(*t, 0);
    t.clock->onWait = nullptr;
    EXPECT_FALSE(held.has_value());
    // Told why: a purge is under way.
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find("vanhojen tietojen poisto"), std::string::npos);
    EXPECT_FALSE(purgeFilePresent(t->dataFolder));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TM3")));
    EXPECT_EQ(dataBytes(), before);
}

// A till that died inside its bracket left its change in the data files, to be taken back. While
// another till holds the writer lock the reader leaves it to that till (whose bracket finishes it
// first) and writes nothing; once the lock is free the next start takes it back.
TEST_F(LockWaits, ADeadBracketIsLeftToTheWriterLocksHolderWithoutAWrite) {
    // What the dead till's bracket left: its change, and the journal that takes it back.
    const std::string keys = before["DALMO.005"];
    std::string journal = testing_support::plantedEntry(testing_support::kLengthEntry, "DALMO.005",
                                                        static_cast<int64_t>(keys.size()));
    if (!keys.empty())
        journal += testing_support::plantedEntry(testing_support::kBytesEntry, "DALMO.005", 0,
                                                 keys.substr(0, 43));
    testing_support::writeBytes(t.folder->file("DALMO.UND"), journal);
    testing_support::writeBytes(
        t.folder->file("DALMO.005"),
        std::string(43, 'X') + keys.substr(std::min<std::size_t>(43, keys.size())));
    ASSERT_TRUE(bracketLeft(*t));
    const DataBytes left = dataBytes();
    ASSERT_NE(left, before);
    {
        const std::optional<platform::File> writerLock =
            platform::File::openWriteLocked(t.folder->file("DALMO.RWL"));
        manageDataFiles(*t, 0);
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_EQ(dataBytes(), left);
    }
    manageDataFiles(*t, 0);
    EXPECT_FALSE(bracketLeft(*t));
    EXPECT_EQ(dataBytes(), before);
    EXPECT_SOUND_DATA_SET(t->dataFolder);
}

// Another till in a process of its own: it holds the data file until the byte on `release`
// comes, then lets go and ends. Everything else the test process had open is closed in it, so
// that it keeps no lock of the waiting till's.
class HoldingTill {
  public:
    explicit HoldingTill(const std::string& path) {
        int held[2];
        int release[2];
        if (::pipe(held) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            for (int fd = 3; fd < 4096; ++fd) {
                if (fd != held[1] && fd != release[0]) ::close(fd);
            }
            try {
                const platform::File file = platform::File::openWriteLocked(path);
                const char ready = 1;
                (void)!::write(held[1], &ready, 1);
                char go = 0;
                (void)!::read(release[0], &go, 1);
            } catch (const platform::FileError&) {
            }
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(release[0]);
        release_ = release[1];
        char ready = 0;
        holds_ = ::read(held[0], &ready, 1) == 1;
        ::close(held[0]);
    }
    ~HoldingTill() {
        letGo();
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    HoldingTill(const HoldingTill&) = delete;
    HoldingTill& operator=(const HoldingTill&) = delete;

    bool holds() const { return holds_; }
    // Asks the till to let go; true when it was still holding.
    bool letGo() {
        if (release_ < 0) return false;
        const char go = 1;
        (void)!::write(release_, &go, 1);
        ::close(release_);
        release_ = -1;
        return true;
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holds_ = false;
};

// Two tills, then eight: each other till holds one data file of the write set in a process of its
// own, and lets go when asked while the waiting till's user is told of the wait. The waiting
// till's bracket comes once all have let go, and no data file has a byte changed.
TEST_F(LockWaits, TillsInOtherProcessesHoldingDataFilesAreWaitedForWithoutAWrite) {
    std::vector<std::vector<std::string>> rounds;
    for (const std::string& name : kWriteSet) rounds.push_back({name});
    rounds.push_back(kWriteSet);
    for (const std::vector<std::string>& held : rounds) {
        SCOPED_TRACE(std::to_string(held.size() + 1) + " tills, the first holding " + held[0]);
        t.boxes.clear();
        std::vector<std::unique_ptr<HoldingTill>> others;
        for (const std::string& name : held) {
            others.push_back(std::make_unique<HoldingTill>(t.folder->file(name)));
            ASSERT_TRUE(others.back()->holds());
        }
        std::size_t asked = 0;
        whenTold([&] {
            if (asked < others.size()) others[asked++]->letGo();
        });
        enterWriteMode(*t);
        EXPECT_EQ(asked, others.size());
        EXPECT_EQ(t->files.at(kJournalSlot).share(), platform::Share::DenyWrite);
        leaveWriteMode(*t);
        expectToldOfTheWait();
        EXPECT_EQ(dataBytes(), before);
        EXPECT_SOUND_DATA_SET(t->dataFolder);
    }
}

}  // namespace
}  // namespace core
