#include "core/rollback_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/damaged_data_file.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/rollback_journal_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::RollbackJournalTest;
using testing_support::TestTill;
using testing_support::writeBytes;

TEST_F(RollbackJournalTest, ACommittedBracketKeepsEverything) {
    enterWriteMode(*t);
    writeChanges();
    leaveWriteMode(*t);
    expectAsAfter();
}

TEST_F(RollbackJournalTest, AnAbandonedBracketLeavesNothing) {
    enterWriteMode(*t);
    writeChanges();
    abandonWriteMode(*t);
    expectAsBefore();
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_TRUE(t->files.isOpen(kItemSlot));
}

TEST_F(RollbackJournalTest, ABlockEndedByAnExceptionLeavesNothing) {
    EXPECT_THROW(
        {
            WriteModeScope bracket(*t);
            writeChanges();
            throw std::runtime_error("kesken");
        },
        std::runtime_error);
    expectAsBefore();
}

// The bracket holds the data files' changes back: its own reads see them, the disk and other
// tills do not until the leave, which flushes the journal once for all of them.
TEST_F(RollbackJournalTest, ABracketReadsItsHeldChangesAndWritesThemOutAtTheLeave) {
    enterWriteMode(*t);
    platform::File& items = t->files.at(kItemSlot);
    items.writeAt(356, std::string(356, 'b'));
    items.writeAt(356 * 2, std::string(356, 'c'));
    t->files.at(kJournalSlot).truncate(50);
    std::string record(356, '?');
    EXPECT_EQ(items.readAt(356, record), 356u);
    EXPECT_EQ(record, std::string(356, 'b'));
    EXPECT_EQ(items.size(), 356 * 3);
    EXPECT_EQ(t->files.at(kJournalSlot).size(), 50);
    EXPECT_EQ(readBytes(file("DALMO.002")), std::string(356 * 2, 'a'));
    EXPECT_FALSE(journalLeft());

    testing_support::FileCallRecorder calls(t->dataFolder);
    leaveWriteMode(*t);
    // Once with the old bytes of every change, once emptied at the commit.
    const auto recorded = calls.take();
    EXPECT_EQ(
        std::count(recorded.begin(), recorded.end(), std::string("flush ") + kRollbackJournalName),
        2);
    EXPECT_EQ(readBytes(file("DALMO.002")),
              std::string(356, 'a') + std::string(356, 'b') + std::string(356, 'c'));
    EXPECT_EQ(readBytes(file("DALMO.004")), std::string(50, 'j'));
    EXPECT_FALSE(journalLeft());
}

// A side file's change or a new name needs the journal on the disk at once: the changes held so
// far go out with that flush, so the leave has no journal to flush before the data files, only
// the commit mark after them. Abandoned, the bracket takes the early written changes back too.
TEST_F(RollbackJournalTest, ASideFilesChangeTakesTheHeldChangesAlong) {
    writeBytes(file("MARK.DAT"), "merkki");
    manageDataFiles(*t, 0);
    const struct {
        const char* name;
        std::function<void()> change;
        const char* side;       // the side file it changes
        const char* sideAfter;  // what it holds after the commit; null: gone
    } cases[] = {
        {"a file replaced", [&] { replaceWithBracket(*t, file("MARK.DAT"), "uusi merkki"); },
         "MARK.DAT", "uusi merkki"},
        {"a new file replaced into place",
         [&] { replaceWithBracket(*t, file("UUSI.DAT"), "uusi"); }, "UUSI.DAT", "uusi"},
        {"a file made", [&] { openWithBracket(*t, file("UUSI.DAT")).writeAt(0, std::string("u")); },
         "UUSI.DAT", "u"},
        {"a file written over",
         [&] { openWithBracket(*t, file("MARK.DAT")).writeAt(0, std::string("M")); }, "MARK.DAT",
         "Merkki"},
        {"a file deleted", [&] { replaceWithBracket(*t, file("MARK.DAT"), ""); }, "MARK.DAT",
         nullptr},
    };
    const std::string before(356 * 2, 'a');
    const std::string after = std::string(356, 'a') + std::string(356, 'b');
    for (const auto& c : cases) {
        for (const bool abandoned : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (abandoned ? ", abandoned" : ", committed"));
            const std::string sideBefore = readBytes(file(c.side));
            const bool sideExisted = platform::fileExists(file(c.side));
            testing_support::FileCallRecorder calls(t->dataFolder);
            enterWriteMode(*t);
            t->files.at(kItemSlot).writeAt(356, std::string(356, 'b'));
            EXPECT_EQ(readBytes(file("DALMO.002")), before);
            c.change();
            EXPECT_EQ(readBytes(file("DALMO.002")), after);
            calls.take();
            if (abandoned) {
                abandonWriteMode(*t);
                EXPECT_EQ(readBytes(file("DALMO.002")), before);
                EXPECT_EQ(platform::fileExists(file(c.side)), sideExisted);
                EXPECT_EQ(readBytes(file(c.side)), sideBefore);
            } else {
                leaveWriteMode(*t);
                const auto leave = calls.take();
                const auto firstFlush = std::find_if(
                    leave.begin(), leave.end(),
                    [](const std::string& call) { return call.starts_with("flush "); });
                ASSERT_NE(firstFlush, leave.end());
                EXPECT_EQ(*firstFlush, "flush DALMO.002");
                EXPECT_EQ(readBytes(file("DALMO.002")), after);
                EXPECT_EQ(platform::fileExists(file(c.side)), c.sideAfter != nullptr);
                if (c.sideAfter != nullptr) {
                    EXPECT_EQ(readBytes(file(c.side)), c.sideAfter);
                }
            }
            EXPECT_FALSE(journalLeft());
            // Back as it was for the next case.
            writeBytes(file("DALMO.002"), before);
            writeBytes(file("MARK.DAT"), "merkki");
            platform::deleteFile(file("UUSI.DAT"));
            manageDataFiles(*t, 0);
        }
    }
}

// Changes scattered over a file in any order, overlapping and touching one another and running
// past its end, are all put back: those of a side file, each guarded as it is made, and those of
// a data file, held back and written out when the bracket lets the files go.
TEST_F(RollbackJournalTest, ScatteredOverlappingChangesArePutBackWhole) {
    std::string pattern(712, ' ');
    for (std::size_t n = 0; n < pattern.size(); ++n) pattern[n] = static_cast<char>('A' + n % 26);
    writeBytes(file("SIDE.DAT"), pattern);
    writeBytes(file("DALMO.002"), pattern);
    manageDataFiles(*t, 0);
    const struct {
        int64_t at;
        std::size_t size;
    } writes[] = {{600, 20}, {10, 5},   {100, 50},  {12, 10},  {150, 10}, {90, 11}, {0, 3},
                  {40, 8},   {30, 200}, {356, 356}, {700, 30}, {5, 1},    {620, 5}};
    for (const bool abandoned : {true, false}) {
        SCOPED_TRACE(abandoned ? "abandoned" : "committed");
        std::string expected = pattern;
        enterWriteMode(*t);
        {
            platform::File side = openWithBracket(*t, file("SIDE.DAT"));
            char mark = 'a';
            for (const auto& w : writes) {
                const std::string bytes(w.size, mark++);
                side.writeAt(w.at, bytes);
                t->files.at(kItemSlot).writeAt(w.at, bytes);
                const auto end = static_cast<std::size_t>(w.at) + w.size;
                if (expected.size() < end) expected.resize(end);
                expected.replace(static_cast<std::size_t>(w.at), w.size, bytes);
            }
        }
        manageDataFiles(*t, 0);
        if (abandoned) {
            abandonWriteMode(*t);
            EXPECT_EQ(readBytes(file("SIDE.DAT")), pattern);
            EXPECT_EQ(readBytes(file("DALMO.002")), pattern);
        } else {
            leaveWriteMode(*t);
            EXPECT_EQ(readBytes(file("SIDE.DAT")), expected);
            EXPECT_EQ(readBytes(file("DALMO.002")), expected);
        }
        EXPECT_FALSE(journalLeft());
    }
}

// A side file rewritten by a rename over it, changed in place before and after: its old content
// stays whole under a second name instead of being copied into the journal, and comes back byte
// for byte when the bracket is abandoned; the commit keeps the new one. Neither leaves the second
// name behind.
class ReplacedSideFile : public RollbackJournalTest {
  protected:
    ReplacedSideFile() : old_(4400, ' ') {
        for (std::size_t n = 0; n < old_.size(); ++n) old_[n] = static_cast<char>('A' + n % 26);
        writeBytes(file("KIRJA.0TT"), old_);
    }
    // An overwrite in place, the rewrite by a rename, an append to the new file and a second
    // rewrite, with the data files changed around them.
    void rewriteBook() {
        openWithBracket(*t, file("KIRJA.0TT")).writeAt(44, std::string(44, 'x'));
        writeChanges();
        replaceWithBracket(*t, file("KIRJA.0TT"), std::string(880, 'n'));
        appendWithBracket(*t, file("KIRJA.0TT"), std::string(44, 'p'));
        replaceWithBracket(*t, file("KIRJA.0TT"), std::string(440, 'm'));
        appendWithBracket(*t, file("KIRJA.0TT"), std::string(44, 'q'));
    }
    std::string newBook() const { return std::string(440, 'm') + std::string(44, 'q'); }
    // DALMO.U01 and on, not the journal DALMO.UND.
    bool secondNameLeft() const {
        return !platform::listFolder(t.folder->path(), "DALMO.U0?").empty();
    }

    std::string old_;
};

TEST_F(ReplacedSideFile, ItsOldContentIsKeptWithoutACopy) {
    for (const bool abandoned : {true, false}) {
        SCOPED_TRACE(abandoned ? "abandoned" : "committed");
        writeBytes(file("KIRJA.0TT"), old_);
        enterWriteMode(*t);
        rewriteBook();
        // Only the overwrite in place was copied: the journal holds far less than the book.
        EXPECT_LT(platform::fileLength(file(kRollbackJournalName)),
                  static_cast<int64_t>(old_.size()));
        if (abandoned) {
            abandonWriteMode(*t);
            expectAsBefore();
            EXPECT_EQ(readBytes(file("KIRJA.0TT")), old_);
        } else {
            leaveWriteMode(*t);
            expectAsAfter();
            EXPECT_EQ(readBytes(file("KIRJA.0TT")), newBook());
            // Back for the next case.
            writeBytes(file("DALMO.002"), std::string(356 * 2, 'a'));
            writeBytes(file("DALMO.004"), std::string(104, 'j'));
            writeBytes(file("SIDE.DAT"), "vanha");
            platform::deleteFile(file("SIDE.OLD"));
            platform::deleteFile(file("UUSI.DAT"));
            manageDataFiles(*t, 0);
        }
        EXPECT_FALSE(secondNameLeft());
    }
}

// Where the folder's file system refuses a second name (a network share), the old content is
// copied into the journal as before, and a rollback puts it back all the same.
TEST_F(ReplacedSideFile, AFileSystemWithoutSecondNamesGetsACopy) {
    enterWriteMode(*t);
    {
        // The replace's changes: its journal entries, then the second name, which fails.
        testing_support::FailingChange refused(2);
        replaceWithBracket(*t, file("KIRJA.0TT"), std::string(880, 'n'));
    }
    EXPECT_GT(platform::fileLength(file(kRollbackJournalName)), static_cast<int64_t>(old_.size()));
    EXPECT_FALSE(secondNameLeft());
    abandonWriteMode(*t);
    EXPECT_EQ(readBytes(file("KIRJA.0TT")), old_);
    EXPECT_FALSE(journalLeft());
}

// Killed at every change, clean or torn, the next start finds every file of the folder as before
// or as after, with no second name or copy left over, and says nothing.
TEST_F(ReplacedSideFile, AKilledRewriteLeavesEveryFileAsBeforeOrAfter) {
    const auto table = testing_support::killAtEveryChange(
        t->dataFolder, [&] { t->files.closeAll(); },
        [&] {
            manageDataFiles(*t, 0);
            enterWriteMode(*t);
            rewriteBook();
            leaveWriteMode(*t);
        },
        [&] {
            manageDataFiles(*t, 0);
            checkDatabaseAtStart(*t);
            return t.boxes.shown().empty();
        },
        [](const std::string&) { return true; });
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

// A power cut at any flush of the bracket, committed or abandoned, keeps only what reached the
// disk; the next start finds every file as before or as after, with no second name, temporary or
// copy left over, and says nothing. The new file, the rename at the commit and the second name's
// removal last only once their folder is flushed.
TEST_F(ReplacedSideFile, APowerCutAtAnyFlushLeavesEveryFileAsBeforeOrAfter) {
    for (const bool abandoned : {false, true}) {
        SCOPED_TRACE(abandoned ? "abandoned" : "committed");
        const auto table = testing_support::powerCutAtEveryFlush(
            t->dataFolder, [&] { t->files.closeAll(); },
            [&] {
                manageDataFiles(*t, 0);
                enterWriteMode(*t);
                rewriteBook();
                if (abandoned) {
                    abandonWriteMode(*t);
                } else {
                    leaveWriteMode(*t);
                }
            },
            [&] {
                manageDataFiles(*t, 0);
                checkDatabaseAtStart(*t);
                return t.boxes.shown().empty();
            },
            // The writer lock, made by the first bracket, holds nothing.
            [](const std::string& name) { return name != "DALMO.RWL"; });
        EXPECT_EQ(table.broken, 0) << table.describe();
    }
}

// The start that finishes a dead till's bracket, rolled back or (killed among its renames after
// the commit) rolled forward, is itself cut by a power cut at any of its flushes: the start after
// that finishes it all the same.
TEST_F(ReplacedSideFile, ARecoveryCutByAPowerCutIsFinishedByTheNextStart) {
    const auto rewrite = [&] {
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        rewriteBook();
        leaveWriteMode(*t);
    };
    // The changes of the whole bracket, the last of them the journal's emptying.
    t->files.closeAll();
    const testing_support::FolderBytes start = testing_support::folderBytes(t->dataFolder);
    const auto killedAt = [&](int change) {
        t->files.closeAll();
        testing_support::restoreFolder(t->dataFolder, start);
        return testing_support::runCutShortAt(change, testing_support::CutShort::Killed, rewrite);
    };
    int changes = 0;
    while (killedAt(changes + 1)) ++changes;
    ASSERT_GT(changes, 4);
    // Killed among the data files' changes, and just before the journal is emptied.
    for (const int change : {changes / 2, changes}) {
        SCOPED_TRACE("killed at change " + std::to_string(change));
        ASSERT_TRUE(killedAt(change));
        ASSERT_TRUE(journalLeft());
        const auto table = testing_support::powerCutAtEveryFlush(
            t->dataFolder, [&] { t->files.closeAll(); },
            [&] {
                manageDataFiles(*t, 0);
                checkDatabaseAtStart(*t);
            },
            [&] {
                manageDataFiles(*t, 0);
                checkDatabaseAtStart(*t);
                return t.boxes.shown().empty() && !journalLeft();
            },
            // The writer lock, made by the first bracket, holds nothing.
            [](const std::string& name) { return name != "DALMO.RWL"; });
        EXPECT_EQ(table.broken, 0) << table.describe();
    }
    testing_support::restoreFolder(t->dataFolder, start);
}

// A flush that fails at any point of the leave is never passed over. Before the commit point the
// leave throws naming the file and the bracket is rolled back at once, leaving no journal; past it
// the change is stored, and a start finds it whole.
TEST_F(ReplacedSideFile, AFailingFlushRollsTheBracketBackOrIsFinishedByTheJournal) {
    t->files.closeAll();
    const testing_support::FolderBytes start = testing_support::folderBytes(t->dataFolder);
    // The flushes after which the leave said nothing and left no journal: only the last two, past
    // the commit point, may so fail, the change being stored whichever way they went: the folder
    // of the names it changed (the journal keeps its work, which the read set opened after the
    // leave finishes at once) and the journal's own emptying.
    std::vector<int> untoldWithoutJournal;
    int flush = 1;
    for (;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        t->files.closeAll();
        testing_support::restoreFolder(t->dataFolder, start);
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        rewriteBook();
        testing_support::FailingFlush failing(flush);
        bool told = false;
        try {
            leaveWriteMode(*t);
        } catch (const platform::FileError& error) {
            told = true;
            EXPECT_NE(std::string(error.what()).find(t->dataFolder), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(t->writeModeDepth, 0);
        if (told) {
            expectAsBefore();
            EXPECT_EQ(readBytes(file("KIRJA.0TT")), old_);
        } else {
            // Untold only past the commit point, where the journal keeps the work to finish.
            if (failing.failed() && !journalLeft()) untoldWithoutJournal.push_back(flush);
            manageDataFiles(*t, 0);
            checkDatabaseAtStart(*t);
            expectAsAfter();
            EXPECT_EQ(readBytes(file("KIRJA.0TT")), newBook());
        }
        EXPECT_FALSE(secondNameLeft());
        if (!failing.failed()) break;
    }
    for (const int untold : untoldWithoutJournal) EXPECT_GE(untold, flush - 2);
}

}  // namespace
}  // namespace core

namespace core {
namespace {

using testing_support::TempFolder;

bool isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Links planted at the names a bracket writes, the fixed ones and the work names of the files
// made whole for outside programs, symbolic links and hard links alike: a symbolic link is
// refused and named, never followed; a hard link is refused and named where the bracket would
// write the file in place, and replaced as any file where a rename gives the name a new file. The
// file it leads to stays as it was.
TEST(SharedFolderAttacks, ALinkAtAnyNameABracketWritesIsNeverFollowed) {
    struct Case {
        std::string what;
        std::string linkName;  // in the data folder
        std::function<void(Till& till, const std::string& data)> write;
        // What a rename gives the name, where the bracket makes the file anew under its name.
        std::string renamedOver = {};
        // Refused and named also as a symbolic link, where a rename gives the name a new file.
        bool symbolicNamed = true;
    };
    const Case cases[] = {
        {"a file replaced whole", "TAULU.DAT",
         [](Till& till, const std::string& data) {
             replaceWithBracket(till, data + "TAULU.DAT", "uusi sisalto");
         },
         "uusi sisalto"},
        {"the work name of a file replaced whole", "TAULU.DAT~",
         [](Till& till, const std::string& data) {
             replaceWithBracket(till, data + "TAULU.DAT", "uusi sisalto");
         }},
        {"a file appended to", "LOKI.DAT",
         [](Till& till, const std::string& data) {
             appendWithBracket(till, data + "LOKI.DAT", "rivi\r\n");
         }},
        {"a file made for after the commit", "upload/TA000001.0EM",
         [](Till& till, const std::string& data) {
             replaceAfterCommit(till, data + "upload/TA000001.0EM", "posti", " Tiedostoa x");
         },
         "posti", false},
        {"the work name of a file made for after the commit", "upload/TA000001.0EM~",
         [](Till& till, const std::string& data) {
             replaceAfterCommit(till, data + "upload/TA000001.0EM", "posti", " Tiedostoa x");
         }},
        {"a file appended to after the commit", "upload/backup/TA000001.0EM",
         [](Till& till, const std::string& data) {
             appendAfterCommit(till, data + "upload/backup/TA000001.0EM", "rivi", " Tiedostoa x");
         }},
    };
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TempFolder outside;
            writeBytes(outside.file("precious.txt"), "arvokas");
            TestTill t;
            const std::string data = t->dataFolder;
            t.folder->subfolder("upload/backup");
            const std::string linked = data + c.linkName;
            ASSERT_EQ(hard ? ::link(outside.file("precious.txt").c_str(), linked.c_str())
                           : ::symlink(outside.file("precious.txt").c_str(), linked.c_str()),
                      0);
            manageDataFiles(*t, 0);
            std::string told;
            try {
                WriteModeScope bracket(*t);
                c.write(*t, data);
                bracket.commit();
            } catch (const platform::FileError& error) {
                told = error.what();
            }
            for (const auto& box : t.boxes.shown()) told += box.prompt;
            EXPECT_EQ(readBytes(outside.file("precious.txt")), "arvokas");
            const bool named = hard ? c.renamedOver.empty() : c.symbolicNamed;
            if (named) {
                EXPECT_NE(told.find(hard ? "kova linkki" : "linkki"), std::string::npos) << told;
                EXPECT_TRUE(hard || isLink(linked) ||
                            !std::filesystem::exists(std::filesystem::symlink_status(linked)));
            } else {
                EXPECT_FALSE(isLink(linked));
                EXPECT_EQ(readBytes(linked), c.renamedOver);
            }
            // The data folder is whole: the next bracket has nothing left to finish.
            t.boxes.clear();
            enterWriteMode(*t);
            leaveWriteMode(*t);
            EXPECT_TRUE(t.boxes.shown().empty());
            EXPECT_EQ(readBytes(outside.file("precious.txt")), "arvokas");
        }
    }
}

// Links planted at the subfolders of the data folder themselves, leading to a folder elsewhere
// that holds files of the names a bracket writes there: no write, append, made file or rename
// passes the link, the folder elsewhere stays as it was, the program goes on, and the user is
// told in Finnish which folder is a link.
TEST(SharedFolderAttacks, ALinkAtADataSubfolderIsNeverFollowed) {
    // Each way a bracket writes a file below the data folder, given the file's path.
    using Write = std::function<void(Till & till, const std::string& path)>;
    const Write madeAfter = [](Till& till, const std::string& path) {
        replaceAfterCommit(till, path, "posti", " Tiedostoa x");
    };
    const Write appendedAfter = [](Till& till, const std::string& path) {
        appendAfterCommit(till, path, "rivi", " Tiedostoa x");
    };
    const Write replaced = [](Till& till, const std::string& path) {
        replaceWithBracket(till, path, "uusi sisalto");
    };
    const Write appended = [](Till& till, const std::string& path) {
        appendWithBracket(till, path, "rivi\r\n");
    };
    const Write written = [](Till& till, const std::string& path) {
        openWithBracket(till, path).writeAt(0, std::string("x"));
    };
    const Write renamedInto = [](Till& till, const std::string& path) {
        writeBytes(till.dataFolder + "TULOSSA.TXT", "pahaa");
        renameWithBracket(till, till.dataFolder + "TULOSSA.TXT", path);
    };
    struct Case {
        std::string what;
        std::string linkAt;  // the subfolder of the data folder that is a link
        std::string file;    // the file written, in the data folder
        Write write;
    };
    const Case cases[] = {
        {"a supplier mail file made for after the commit", "upload", "upload/TA000001.0EM",
         madeAfter},
        {"a supplier mail file appended to after the commit", "upload", "upload/TA000001.0EM",
         appendedAfter},
        {"the mail file's backup made for after the commit", "upload/backup",
         "upload/backup/TA000001.0EM", madeAfter},
        {"the mail file's backup appended to after the commit", "upload/backup",
         "upload/backup/TA000001.0EM", appendedAfter},
        {"a file under the upload folder replaced whole", "upload", "upload/TA000001.0EM",
         replaced},
        {"a file under the download folder appended to", "download", "download/TA000001.0EM",
         appended},
        {"a file under the download folder written in place", "download", "download/TA000001.0EM",
         written},
        {"a file renamed into the download folder", "download", "download/TA000001.0EM",
         renamedInto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder outside;
        writeBytes(outside.file("TA000001.0EM"), "arvokas");
        writeBytes(outside.file("TA000001.0EM~"), "arvokas");
        TestTill t;
        const std::string data = t->dataFolder;
        if (c.linkAt.find('/') != std::string::npos) t.folder->subfolder("upload");
        ASSERT_EQ(::symlink(outside.path().c_str(), (data + c.linkAt).c_str()), 0);
        const auto before = testing_support::folderBytes(outside.path());
        manageDataFiles(*t, 0);
        std::string told;
        EXPECT_NO_THROW({
            try {
                WriteModeScope bracket(*t);
                c.write(*t, data + c.file);
                bracket.commit();
            } catch (const platform::FileError& error) {
                told = error.what();
            }
        });
        for (const auto& box : t.boxes.shown()) told += box.prompt;
        EXPECT_EQ(testing_support::folderBytes(outside.path()), before);
        EXPECT_NE(told.find("kansio " + data + c.linkAt + " on linkki toiseen paikkaan"),
                  std::string::npos)
            << told;
        EXPECT_TRUE(isLink(data + c.linkAt));
        // The data folder is whole: the next bracket has nothing left to finish.
        t.boxes.clear();
        enterWriteMode(*t);
        leaveWriteMode(*t);
        for (const auto& box : t.boxes.shown()) ADD_FAILURE() << box.prompt;
        EXPECT_EQ(testing_support::folderBytes(outside.path()), before);
    }
}

// Setting a damaged file aside never fails on the name: whatever holds ".VIALLINEN" (a file, a
// folder, a link, a dangling link, in any case), the next free name is taken.
TEST(SharedFolderAttacks, ASetAsideNameTakenByAnyEntryGivesTheNextFreeOne) {
    using Plant = std::function<void(const std::string& path)>;
    const std::vector<std::pair<std::string, Plant>> takers = {
        {"a file", [](const std::string& path) { writeBytes(path, "x"); }},
        {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0777), 0); }},
        {"a dangling link",
         [](const std::string& path) { ASSERT_EQ(::symlink("/ei/ole", path.c_str()), 0); }},
    };
    for (const auto& [what, take] : takers) {
        SCOPED_TRACE(what);
        TempFolder folder;
        writeBytes(folder.file("DALMO.PRG"), "rikki");
        take(folder.file("DALMO.PRG.VIALLINEN"));
        const DamagedDataFile damaged = setAsideDamaged(folder.file("DALMO.PRG"), "syy", "tila");
        EXPECT_EQ(readBytes(folder.file("DALMO.PRG.VIALLINEN2")), "rikki");
        EXPECT_FALSE(platform::fileExists(folder.file("DALMO.PRG")));
        EXPECT_NE(std::string(damaged.what()).find(folder.file("DALMO.PRG.VIALLINEN2")),
                  std::string::npos);
    }
    // A folder in the file's own place is moved as it is.
    TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("DALMO.01L").c_str(), 0777), 0);
    EXPECT_THROW(setAsideUnlessPlainFile(folder.file("DALMO.01L"), "tila"), DamagedDataFile);
    EXPECT_TRUE(isFolder(folder.file("DALMO.01L.VIALLINEN")));
    EXPECT_NO_THROW(setAsideUnlessPlainFile(folder.file("DALMO.01L"), "tila"));
}

}  // namespace
}  // namespace core
