#include "core/write_mode_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bracket_journals.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

bool writerLockFree(testing_support::TestTill& t) {
    try {
        platform::File::openWriteLocked(t->dataFolder + "DALMO.RWL");
        return true;
    } catch (const platform::FileError& error) {
        if (!error.isSharingConflict()) throw;
        return false;
    }
}

// Whether a box told that `path` could not be written and that its work waits (`waits`).
bool toldWaiting(testing_support::TestTill& t, const std::string& path, const std::string& waits) {
    const auto& shown = t.boxes.shown();
    return std::any_of(shown.begin(), shown.end(), [&](const auto& box) {
        return box.prompt.starts_with(" Tiedostoa " + path + " ei voitu kirjoittaa: ") &&
               box.prompt.find(waits) != std::string::npos;
    });
}

// The next bracket or start after a fault, which must have nothing to tell.
void retryQuietly(testing_support::TestTill& t, const std::function<void()>& retry) {
    t->files.closeAll();
    t.boxes.clear();
    manageDataFiles(*t, 0);
    retry();
    t->files.closeAll();
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A retry after a fault: the next bracket or the next start.
struct Retry {
    const char* name;
    std::function<void()> run;
};

// The folder and its subfolders put back as `all` holds them, the boxes cleared, the read set
// open: ready for a run of its own.
void freshFrom(testing_support::TestTill& t, const testing_support::FolderBytes& all) {
    t->files.closeAll();
    testing_support::restoreFolder(t.folder->path(), all, true);
    t.boxes.clear();
    manageDataFiles(*t, 0);
}

// Runs `work` with its `change`-th change failing: a full disk from there on, or that change
// alone lost. True when the work stopped with a file error.
bool stoppedByFault(bool full, int change, const std::function<void()>& work) {
    std::optional<testing_support::DiskFullFrom> filled;
    std::optional<testing_support::FailingChange> lost;
    if (full) {
        filled.emplace(change);
    } else {
        lost.emplace(change);
    }
    try {
        work();
        return false;
    } catch (const platform::FileError&) {
        return true;
    }
}

TEST(WriteModeScope, LeavesTheBracketWhenTheBlockEndsByAnException) {
    testing_support::TestTill t;
    manageDataFiles(*t, 0);
    try {
        WriteModeScope bracket(*t);
        EXPECT_FALSE(writerLockFree(t));
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_TRUE(writerLockFree(t));
    EXPECT_TRUE(t->files.isOpen(kSystemSlot));
}

TEST(WriteModeScope, NestsInsideAnOpenBracketAndLeavesOnlyOnce) {
    testing_support::TestTill t;
    enterWriteMode(*t);
    {
        WriteModeScope bracket(*t);
        EXPECT_EQ(t->writeModeDepth, 2);
        bracket.commit();
        EXPECT_EQ(t->writeModeDepth, 1);
    }
    EXPECT_EQ(t->writeModeDepth, 1);
    EXPECT_FALSE(writerLockFree(t));
    leaveWriteMode(*t);
    EXPECT_TRUE(writerLockFree(t));
}

// Work for outside programs waits for the outermost bracket: done in order after its commit, with
// the writer lock free, and never for a bracket that ends without its changes.
TEST(WriteModeScope, WorkAfterTheCommitWaitsForTheOutermostBracketAndDiesWithIt) {
    testing_support::TestTill t;
    manageDataFiles(*t, 0);
    std::vector<std::string> done;
    const auto note = [&](const std::string& what) {
        return [&done, what](Till& till) {
            EXPECT_EQ(till.writeModeDepth, 0);
            done.push_back(what);
        };
    };
    runAfterCommit(*t, note("at once"));
    EXPECT_EQ(done, std::vector<std::string>{"at once"});
    done.clear();
    {
        WriteModeScope outer(*t);
        runAfterCommit(*t, note("first"));
        {
            WriteModeScope inner(*t);
            runAfterCommit(*t, note("second"));
            inner.commit();
        }
        EXPECT_TRUE(done.empty());
        outer.commit();
    }
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    done.clear();
    try {
        WriteModeScope failed(*t);
        runAfterCommit(*t, note("failed"));
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error&) {
    }
    enterWriteMode(*t);
    runAfterCommit(*t, note("abandoned"));
    abandonWriteMode(*t);
    {
        WriteModeScope next(*t);
        next.commit();
    }
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(t->afterCommit.empty());
}

// Files left for outside programs follow a bracket killed or torn at any write, its commit and the
// work after it included: the next reader's start finishes or takes back what the dead till left
// (the bracket run again when it was taken back), and every file is then as after an uncut run:
// lines appended once each, a torn line cut back, a new file whole, no work file left.
TEST(WriteModeScope, FilesForOutsideProgramsFollowTheCommitExactlyOnceWhereverKilled) {
    testing_support::TestTill t;
    const std::string outside = t.folder->subfolder("upload");
    const std::string list = outside + "lista.txt";
    const std::string made = outside + "uusi.txt";
    const std::string stored = t->dataFolder + "DALMO.X01";
    testing_support::writeBytes(list, "vanha\r\n");
    testing_support::writeBytes(stored, "0");
    const auto operation = [&] {
        manageDataFiles(*t, 0);
        WriteModeScope bracket(*t);
        openWithBracket(*t, stored).writeAt(0, std::string("1234"));
        appendAfterCommit(*t, list, "eka\r\n", " Tiedostoa " + list);
        replaceAfterCommit(*t, made, "koko\r\n", " Tiedostoa " + made);
        appendAfterCommit(*t, list, "toka\r\n", " Tiedostoa " + list);
        bracket.commit();
        ASSERT_TRUE(t.boxes.shown().empty());
    };
    const auto restart = [&] {
        t->files.closeAll();
        manageDataFiles(*t, 0);
        t->files.closeAll();
        const bool quiet = t.boxes.shown().empty();
        if (testing_support::readBytes(stored) == "0") {
            operation();
            t->files.closeAll();
        }
        return quiet;
    };
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); }, operation, restart,
        [](const std::string& name) {
            return name.starts_with("upload/") || name.starts_with("DALMO.X");
        },
        true);
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();

    t->files.closeAll();
    operation();
    EXPECT_EQ(testing_support::readBytes(list), "vanha\r\neka\r\ntoka\r\n");
    EXPECT_EQ(testing_support::readBytes(made), "koko\r\n");
    EXPECT_EQ(testing_support::readBytes(stored), "1234");
    EXPECT_EQ(platform::listFolder(outside, "*"),
              (std::vector<std::string>{"lista.txt", "uusi.txt"}));
}

// Appends whose file cannot be written are told after the commit, naming the file; the bracket's
// own changes stay.
TEST(WriteModeScope, WorkAfterTheCommitThatFailsIsToldAndTheCommitStands) {
    testing_support::TestTill t;
    const std::string missing = t.folder->file("puuttuu/uusi.txt");
    const std::string stored = t->dataFolder + "DALMO.X01";
    manageDataFiles(*t, 0);
    {
        WriteModeScope bracket(*t);
        appendWithBracket(*t, stored, "1");
        replaceAfterCommit(*t, missing, "koko", " Tiedostoa " + missing);
        bracket.commit();
    }
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_TRUE(
        t.boxes.shown()[0].prompt.starts_with(" Tiedostoa " + missing + " ei voitu kirjoittaa: "))
        << t.boxes.shown()[0].prompt;
    EXPECT_EQ(testing_support::readBytes(stored), "1");
    EXPECT_FALSE(platform::fileExists(missing));
    EXPECT_EQ(platform::fileLength(t->dataFolder + "DALMO.UND"), 0);
}

// Whatever change a full disk begins at, a bracket whose append to an outside file follows its
// commit ends as after an uncut run once there is room again: stopped before its commit it left
// nothing; committed, its append is told, kept in the journal, tried again by the next bracket
// (before that bracket's own append to the file) or by the next start, and made once.
TEST(WriteModeScope, AnAppendAfterTheCommitThatMeetsAFullDiskIsMadeOnceThereIsRoom) {
    using namespace platform::literals;
    testing_support::TestTill t;
    const std::string list = t.folder->subfolder("upload") + "lista.txt";
    const std::string stored = t->dataFolder + "DALMO.X01";
    testing_support::writeBytes(list, "vanha\r\n");
    testing_support::writeBytes(stored, "0");
    manageDataFiles(*t, 0);
    t->files.closeAll();
    const auto all = testing_support::folderBytes(t.folder->path(), true);
    const auto bracket = [&](const std::string& value, const std::string& line) {
        WriteModeScope scope(*t);
        openWithBracket(*t, stored).writeAt(0, value);
        appendAfterCommit(*t, list, line, " Tiedostoa " + list);
        scope.commit();
    };
    struct Retry {
        const char* name;
        std::function<void()> run;
        const char* added;  // what the retry itself appends
    };
    const Retry retries[] = {
        {"the next bracket", [&] { bracket("12", "toka\r\n"); }, "toka\r\n"},
        {"the next start", [&] { checkDatabaseAtStart(*t); }, ""},
    };
    const std::string waits = "Lisäys on tallessa"_w;
    for (const Retry& retry : retries) {
        SCOPED_TRACE(retry.name);
        int kept = 0;
        for (int change = 1;; ++change) {
            SCOPED_TRACE(change);
            t->files.closeAll();
            testing_support::restoreFolder(t.folder->path(), all, true);
            t.boxes.clear();
            manageDataFiles(*t, 0);
            bool stopped = false;
            {
                const testing_support::DiskFullFrom full(change);
                try {
                    bracket("1234", "eka\r\n");
                } catch (const platform::FileError&) {
                    stopped = true;
                }
            }
            if (toldWaiting(t, list, waits)) ++kept;
            const bool quietRun = !stopped && t.boxes.shown().empty();
            retryQuietly(t, retry.run);
            const bool committed = testing_support::readBytes(stored) == "1234";
            EXPECT_FALSE(committed && stopped);
            EXPECT_EQ(testing_support::readBytes(list),
                      std::string("vanha\r\n") + (committed ? "eka\r\n" : "") + retry.added);
            EXPECT_EQ(platform::fileLength(t->dataFolder + "DALMO.UND"), 0);
            if (quietRun) break;
        }
        EXPECT_GT(kept, 0);
    }
}

// A new file for an outside program whose making meets a failing disk at any change (a full disk,
// a write or a rename lost): a bracket stopped before its commit leaves nothing; a committed one
// tells the file pending when it was not made, and the next bracket (which appends to it) or the
// next start makes it, once: every file then as after an uncut run, byte for byte.
TEST(WriteModeScope, ANewFileAfterTheCommitThatMeetsAFailingDiskIsMadeOnceWhenItCan) {
    using namespace platform::literals;
    testing_support::TestTill t;
    const std::string outside = t.folder->subfolder("upload");
    const std::string made = outside + "uusi.txt";
    const std::string stored = t->dataFolder + "DALMO.X01";
    testing_support::writeBytes(stored, "0");
    manageDataFiles(*t, 0);
    t->files.closeAll();
    const auto all = testing_support::folderBytes(t.folder->path(), true);
    const auto bracket = [&](const std::string& value, const std::string& line) {
        WriteModeScope scope(*t);
        openWithBracket(*t, stored).writeAt(0, value);
        appendAfterCommit(*t, made, line, " Tiedostoa " + made);
        scope.commit();
    };
    const auto counted = [&] {
        auto files = testing_support::folderBytes(t.folder->path(), true);
        // An empty journal is as good as none.
        std::erase_if(files, [](const auto& file) {
            return !file.first.starts_with("upload/") && !file.first.starts_with("DALMO.X") &&
                   (file.first != "DALMO.UND" || file.second.empty());
        });
        return files;
    };
    const Retry retries[] = {
        {"the next bracket", [&] { bracket("12", "toka\r\n"); }},
        {"the next start", [&] { checkDatabaseAtStart(*t); }},
    };
    const bool fullDisk[] = {true, false};
    const auto fresh = [&] { freshFrom(t, all); };
    const std::string waits = "Tiedosto on tallessa"_w;
    for (const Retry& retry : retries) {
        SCOPED_TRACE(retry.name);
        // The uncut runs, with the bracket stored and without it.
        fresh();
        bracket("1234", "eka\r\n");
        t->files.closeAll();
        manageDataFiles(*t, 0);
        retry.run();
        t->files.closeAll();
        const auto withBracket = counted();
        fresh();
        retry.run();
        t->files.closeAll();
        const auto withoutBracket = counted();
        for (const bool full : fullDisk) {
            SCOPED_TRACE(full ? "a full disk" : "a lost change");
            int kept = 0;
            for (int change = 1;; ++change) {
                SCOPED_TRACE(change);
                fresh();
                const bool stopped =
                    stoppedByFault(full, change, [&] { bracket("1234", "eka\r\n"); });
                const bool told = toldWaiting(t, made, waits);
                const bool madeAtOnce = platform::fileExists(made);
                if (told) ++kept;
                const bool quietRun = !stopped && t.boxes.shown().empty();
                retryQuietly(t, retry.run);
                // A stopped bracket whose rollback met the full disk is rolled back by the retry.
                const bool committed = testing_support::readBytes(stored) == "1234";
                EXPECT_FALSE(committed && stopped);
                // Stored without its file, the till said the file waits.
                if (committed && !madeAtOnce) {
                    EXPECT_TRUE(told);
                }
                EXPECT_EQ(counted(), committed ? withBracket : withoutBracket);
                if (quietRun) break;
            }
            // A lost write of the file or its rename leaves it pending.
            if (!full) {
                EXPECT_GT(kept, 0);
            }
        }
    }
}

// Whether a box told that `path` could not be written, and not that its work waits.
bool toldLost(testing_support::TestTill& t, const std::string& path) {
    using namespace platform::literals;
    const auto& shown = t.boxes.shown();
    return std::any_of(shown.begin(), shown.end(), [&](const auto& box) {
        return box.prompt.starts_with(" Tiedostoa " + path + " ei voitu kirjoittaa: ") &&
               box.prompt.find("on tallessa"_w) == std::string::npos;
    });
}

// A till whose label setting begins the jobs' names in its label folder (its own folder beside
// the data folder), with the data folder's upload folder and a stored file of its own.
struct BesideTheDataFolder {
    BesideTheDataFolder() {
        t->registry.set("Barcode", "KelvoPath", labels + "L");
        testing_support::writeBytes(stored, "0");
    }
    testing_support::TestTill t;
    std::string labels = t.folder->subfolder("tarrat");
    std::string upload = t.folder->subfolder("upload");
    std::string stored = t->dataFolder + "DALMO.X01";
};

// Work after a commit beside the data folder's bracket: a label job whose setting begins its
// name, in the till's own folder, which keeps a journal of its own; and a file for an outside
// program left outside any bracket, which gets a bracket of its own. Whatever change a full disk
// or a lost change meets, the work is made at once, or told pending and made once by the next
// bracket or start, or (stopped before anything was kept) told as not made: every file then as
// after the uncut run, or as without the work, never between.
TEST(WriteModeScope, WorkAfterTheCommitBesideTheDataFolderIsKeptUntilItIsDone) {
    using namespace platform::literals;
    BesideTheDataFolder beside;
    auto& [t, labels, upload, stored] = beside;
    manageDataFiles(*t, 0);
    t->files.closeAll();
    const auto all = testing_support::folderBytes(t.folder->path(), true);
    struct Road {
        const char* name;
        std::string made;
        std::function<void(const std::string&)> run;
    };
    const Road roads[] = {
        {"a label job named by its setting", labels + "L1234.kvo",
         [&](const std::string& made) {
             WriteModeScope scope(*t);
             openWithBracket(*t, stored).writeAt(0, std::string("1234"));
             replaceAfterCommit(*t, made, "tarra\r\n", " Tiedostoa " + made);
             scope.commit();
         }},
        {"outside a bracket", upload + "lista.txt",
         [&](const std::string& made) {
             appendAfterCommit(*t, made, "rivi\r\n", " Tiedostoa " + made, true);
         }},
    };
    const auto counted = [&] {
        auto files = testing_support::folderBytes(t.folder->path(), true);
        // An empty journal is as good as none.
        std::erase_if(files, [](const auto& file) {
            const bool work =
                file.first.starts_with("upload/") || file.first.starts_with("tarrat/") ||
                file.first.starts_with("DALMO.X") || file.first.starts_with("DALMO.K");
            return !work || (file.first.ends_with(".UNK") && file.second.empty());
        });
        if (const auto journal = files.find("DALMO.UND");
            journal != files.end() && journal->second.empty())
            files.erase(journal);
        return files;
    };
    const auto fresh = [&] { freshFrom(t, all); };
    const Retry retries[] = {
        {"the next bracket",
         [&] {
             WriteModeScope scope(*t);
             openWithBracket(*t, stored).writeAt(0, std::string("12"));
             scope.commit();
         }},
        {"the next start", [&] { checkDatabaseAtStart(*t); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        for (const Retry& retry : retries) {
            SCOPED_TRACE(retry.name);
            fresh();
            road.run(road.made);
            EXPECT_TRUE(t.boxes.shown().empty());
            retryQuietly(t, retry.run);
            const auto withWork = counted();
            EXPECT_TRUE(withWork.contains(road.made.substr(t.folder->path().size())));
            fresh();
            retry.run();
            t->files.closeAll();
            const auto withoutWork = counted();
            for (const bool full : {true, false}) {
                SCOPED_TRACE(full ? "a full disk" : "a lost change");
                int kept = 0;
                for (int change = 1;; ++change) {
                    SCOPED_TRACE(change);
                    fresh();
                    const bool stopped = stoppedByFault(full, change, [&] { road.run(road.made); });
                    const bool pending = toldWaiting(t, road.made, "Tiedosto on tallessa"_w) ||
                                         toldWaiting(t, road.made, "Lisäys on tallessa"_w);
                    if (pending) ++kept;
                    const bool lostTold = stopped || toldLost(t, road.made);
                    const bool quietRun = !stopped && t.boxes.shown().empty();
                    retryQuietly(t, retry.run);
                    const auto found = counted();
                    if (pending || quietRun) {
                        EXPECT_EQ(found, withWork);
                    } else if (found != withWork) {
                        // Not made: the till said so.
                        EXPECT_EQ(found, withoutWork);
                        EXPECT_TRUE(lostTold);
                    }
                    if (quietRun) break;
                }
                if (!full) {
                    EXPECT_GT(kept, 0);
                }
            }
        }
    }
}

// The same roads killed or torn at any change, or cut off by a power cut at any flush: after the
// next start every file is as before or as after the uncut run, no work file, journal or ticket
// left.
TEST(WriteModeScope, WorkAfterTheCommitBesideTheDataFolderIsMadeOnceWhereverCut) {
    BesideTheDataFolder beside;
    auto& [t, labels, upload, stored] = beside;
    testing_support::writeBytes(upload + "lista.txt", "vanha\r\n");
    const std::function<void()> roads[] = {
        [&] {
            WriteModeScope scope(*t);
            openWithBracket(*t, stored).writeAt(0, std::string("1234"));
            replaceAfterCommit(*t, labels + "L1234.kvo", "tarra\r\n", " Tarratiedostoa ");
            scope.commit();
        },
        [&] { appendAfterCommit(*t, upload + "lista.txt", "rivi\r\n", " Tiedostoa "); },
    };
    const auto restart = [&] {
        t->files.closeAll();
        t.boxes.clear();
        manageDataFiles(*t, 0);
        checkDatabaseAtStart(*t);
        t->files.closeAll();
        return t.boxes.shown().empty();
    };
    const auto counts = [](const std::string& name) {
        return (name.starts_with("upload/") || name.starts_with("tarrat/") ||
                name.starts_with("DALMO.X") || name.starts_with("DALMO.K") || name == "DALMO.UND");
    };
    for (const auto cut :
         {&testing_support::killAtEveryChange, &testing_support::powerCutAtEveryFlush}) {
        SCOPED_TRACE(cut == &testing_support::killAtEveryChange ? "killed" : "power cut");
        for (const auto& road : roads) {
            const auto table = cut(
                t.folder->path(), [&] { t->files.closeAll(); },
                [&] {
                    manageDataFiles(*t, 0);
                    road();
                    t->files.closeAll();
                },
                restart, counts, true);
            EXPECT_GT(table.points, 3);
            EXPECT_EQ(table.broken, 0) << table.describe();
            EXPECT_FALSE(platform::fileExists(labels + "DALMO.UNK"));
        }
    }
}

// A bracket with a label job removes its ticket from the data folder, then its own journal from
// the label folder. The two folders keep no order between them over a power cut: once anything
// has made the label folder's names last (the next label job, say), a power cut must not leave
// the ticket without the journal that would have it removed.
TEST(WriteModeScope, NoTicketOutlastsTheOwnJournalNamingItOverAPowerCut) {
    BesideTheDataFolder beside;
    auto& [t, labels, upload, stored] = beside;
    manageDataFiles(*t, 0);
    t->files.closeAll();
    // The power is cut after the work, with only what was flushed kept.
    testing_support::cutPowerAt(1'000'000, t.folder->path(), [&] {
        manageDataFiles(*t, 0);
        WriteModeScope scope(*t);
        openWithBracket(*t, stored).writeAt(0, std::string("1234"));
        replaceAfterCommit(*t, labels + "L1234.kvo", "tarra\r\n", " Tiedostoa ");
        scope.commit();
        t->files.closeAll();
        platform::flushFolder(labels);
    });
    t->files.closeAll();
    manageDataFiles(*t, 0);
    checkDatabaseAtStart(*t);
    t->files.closeAll();
    const auto names = platform::listFolder(t->dataFolder, "*");
    EXPECT_EQ(std::count_if(names.begin(), names.end(), isTicketName), 0);
    EXPECT_EQ(testing_support::readBytes(labels + "L1234.kvo"), "tarra\r\n");
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A till killed just as it made its own journal in the label folder leaves it empty: its next
// start removes it, saying nothing, whether or not a bracket follows.
TEST(WriteModeScope, AnEmptyOwnJournalLeftByAKillIsGoneAfterTheNextStart) {
    BesideTheDataFolder beside;
    auto& [t, labels, upload, stored] = beside;
    testing_support::writeBytes(labels + kOwnJournalName, "");
    manageDataFiles(*t, 0);
    checkDatabaseAtStart(*t);
    t->files.closeAll();
    EXPECT_FALSE(platform::fileExists(labels + kOwnJournalName));
    EXPECT_TRUE(t.boxes.shown().empty());
}

// Whether a box told that `path` could not be deleted and that its delete waits.
bool toldDeleteWaiting(testing_support::TestTill& t, const std::string& path) {
    using namespace platform::literals;
    const auto& shown = t.boxes.shown();
    return std::any_of(shown.begin(), shown.end(), [&](const auto& box) {
        return box.prompt.starts_with(" Tiedostoa " + path + " ei voitu poistaa: ") &&
               box.prompt.find("Poisto on tallessa"_w) != std::string::npos;
    });
}

// A delete at the commit that fails (the file held open elsewhere, or a lost change at any point
// of the bracket): a bracket stopped before its commit leaves the file; a committed one tells the
// delete pending, and the next bracket or start deletes it, once: every file then as after an
// uncut run, byte for byte.
TEST(WriteModeScope, ADeleteAtTheCommitThatFailsIsDoneOnceWhenItCan) {
    testing_support::TestTill t;
    const std::string gone = t->dataFolder + "POIS.TXT";
    const std::string stored = t->dataFolder + "DALMO.X01";
    testing_support::writeBytes(stored, "0");
    testing_support::writeBytes(gone, "poistettava\r\n");
    manageDataFiles(*t, 0);
    t->files.closeAll();
    const auto all = testing_support::folderBytes(t.folder->path(), true);
    const auto bracket = [&](const std::string& value, bool deleting) {
        WriteModeScope scope(*t);
        openWithBracket(*t, stored).writeAt(0, value);
        if (deleting) deleteWithBracket(*t, gone);
        scope.commit();
    };
    const auto counted = [&] {
        auto files = testing_support::folderBytes(t.folder->path(), true);
        std::erase_if(files, [](const auto& file) {
            return !file.first.starts_with("DALMO.X") && file.first != "POIS.TXT" &&
                   (file.first != "DALMO.UND" || file.second.empty());
        });
        return files;
    };
    const auto fresh = [&] { freshFrom(t, all); };
    const Retry retries[] = {
        {"the next bracket", [&] { bracket("12", false); }},
        {"the next start", [&] { checkDatabaseAtStart(*t); }},
    };
    for (const Retry& retry : retries) {
        SCOPED_TRACE(retry.name);
        fresh();
        bracket("1234", true);
        EXPECT_TRUE(t.boxes.shown().empty());
        retryQuietly(t, retry.run);
        const auto withBracket = counted();
        EXPECT_FALSE(withBracket.contains("POIS.TXT"));
        fresh();
        retry.run();
        t->files.closeAll();
        const auto withoutBracket = counted();

        // Refused as a file held open on a shared folder is.
        fresh();
        {
            const testing_support::RefusedDelete refused("POIS.TXT");
            bracket("1234", true);
        }
        EXPECT_TRUE(toldDeleteWaiting(t, gone));
        EXPECT_TRUE(platform::fileExists(gone));
        EXPECT_GT(platform::fileLength(t->dataFolder + "DALMO.UND"), 0);
        retryQuietly(t, retry.run);
        EXPECT_EQ(counted(), withBracket);

        // A change lost at each point of the bracket in turn.
        int kept = 0;
        for (int change = 1;; ++change) {
            SCOPED_TRACE(change);
            fresh();
            bool stopped = false;
            {
                const testing_support::FailingChange lost(change);
                try {
                    bracket("1234", true);
                } catch (const platform::FileError&) {
                    stopped = true;
                }
            }
            const bool told = toldDeleteWaiting(t, gone);
            if (told) ++kept;
            const bool deletedAtOnce = !platform::fileExists(gone);
            const bool quietRun = !stopped && t.boxes.shown().empty();
            retryQuietly(t, retry.run);
            const bool committed = testing_support::readBytes(stored) == "1234";
            EXPECT_FALSE(committed && stopped);
            if (committed && !deletedAtOnce) {
                EXPECT_TRUE(told);
            }
            EXPECT_EQ(counted(), committed ? withBracket : withoutBracket);
            if (quietRun) break;
        }
        EXPECT_GT(kept, 0);
    }
}

// An owed delete tried late deletes only the file it was owed for: one made anew under its name
// since (with other bytes, or the same bytes written again), or the old one changed since, stays.
TEST(WriteModeScope, AnOwedDeleteLeavesAFileMadeAnewUnderItsName) {
    testing_support::TestTill t;
    const std::string gone = t->dataFolder + "POIS.TXT";
    const std::string stored = t->dataFolder + "DALMO.X01";
    struct Anew {
        const char* name;
        bool remade;  // deleted and made again, else changed in place
        const char* bytes;
    };
    const Anew cases[] = {
        {"made anew with other bytes", true, "uusi paiva\r\n"},
        {"made anew with the same bytes", true, "vanha\r\n"},
        {"changed in place", false, "vanhA\r\n"},
    };
    const auto bracket = [&](bool deleting) {
        WriteModeScope scope(*t);
        openWithBracket(*t, stored).writeAt(0, "1");
        if (deleting) deleteWithBracket(*t, gone);
        scope.commit();
    };
    const Retry retries[] = {
        {"the next bracket", [&] { bracket(false); }},
        {"the next start", [&] { checkDatabaseAtStart(*t); }},
    };
    for (const Retry& retry : retries) {
        SCOPED_TRACE(retry.name);
        for (const Anew& anew : cases) {
            SCOPED_TRACE(anew.name);
            t->files.closeAll();
            testing_support::writeBytes(stored, "0");
            testing_support::writeBytes(gone, "vanha\r\n");
            t.boxes.clear();
            manageDataFiles(*t, 0);
            {
                const testing_support::RefusedDelete refused("POIS.TXT");
                bracket(true);
            }
            ASSERT_TRUE(toldDeleteWaiting(t, gone));
            if (anew.remade) {
                ASSERT_TRUE(platform::deleteFile(gone));
                testing_support::writeBytes(gone, anew.bytes);
            } else {
                platform::File changed =
                    platform::File::open(gone, platform::Access::ReadWrite,
                                         platform::Share::DenyNone, platform::Create::No);
                changed.writeAt(0, std::string(anew.bytes));
            }
            retryQuietly(t, retry.run);
            EXPECT_EQ(testing_support::readBytes(gone), anew.bytes);
            EXPECT_EQ(platform::fileLength(t->dataFolder + "DALMO.UND"), 0);
        }
    }
}

// A delete of a file that an earlier bracket still owes (a new file its folder refused) follows
// that work: once the folder takes changes again, the next bracket or start makes the file and
// then deletes it, as an uncut pair of brackets leaves it: not there.
TEST(WriteModeScope, ADeleteOfAFileStillOwedFollowsItsMaking) {
    testing_support::TestTill t;
    const std::string outside = t.folder->subfolder("upload");
    const std::string made = outside + "uusi.txt";
    const std::string stored = t->dataFolder + "DALMO.X01";
    testing_support::writeBytes(stored, "0");
    manageDataFiles(*t, 0);
    t->files.closeAll();
    const auto all = testing_support::folderBytes(t.folder->path(), true);
    const auto counted = [&] {
        auto files = testing_support::folderBytes(t.folder->path(), true);
        std::erase_if(files, [](const auto& file) {
            return !file.first.starts_with("upload/") && !file.first.starts_with("DALMO.X") &&
                   (file.first != "DALMO.UND" || file.second.empty());
        });
        return files;
    };
    const auto makeThenDelete = [&](bool refused, const std::function<void()>& retry) {
        t->files.closeAll();
        testing_support::restoreFolder(t.folder->path(), all, true);
        t.boxes.clear();
        manageDataFiles(*t, 0);
        {
            std::optional<testing_support::ReadOnlyFolder> readOnly;
            if (refused) readOnly.emplace(outside);
            {
                WriteModeScope scope(*t);
                openWithBracket(*t, stored).writeAt(0, "1");
                appendAfterCommit(*t, made, "eka\r\n", " Tiedostoa " + made);
                scope.commit();
            }
            EXPECT_EQ(platform::fileExists(made), !refused);
            WriteModeScope scope(*t);
            openWithBracket(*t, stored).writeAt(1, "2");
            deleteWithBracket(*t, made);
            scope.commit();
        }
        const bool told = !t.boxes.shown().empty();
        retryQuietly(t, retry);
        return told;
    };
    const std::function<void()> retries[] = {
        [&] {
            WriteModeScope scope(*t);
            scope.commit();
        },
        [&] { checkDatabaseAtStart(*t); },
    };
    for (const auto& retry : retries) {
        EXPECT_FALSE(makeThenDelete(false, retry));
        const auto uncut = counted();
        EXPECT_FALSE(uncut.contains("upload/uusi.txt"));
        EXPECT_TRUE(makeThenDelete(true, retry));
        EXPECT_EQ(counted(), uncut);
    }
}

// A file owed whole after its commit (its write lost, or its rename) is made by the next start in
// two steps, killed or torn at any change of them, with its reader taking it away the moment it
// appears: the reader gets it once, whole, and nothing is left behind. Cut by a power cut at any
// flush, the making is finished by the next start as well.
TEST(WriteModeScope, AnOwedFileIsMadeOnceWhereverItsMakingIsKilled) {
    testing_support::TestTill t;
    const std::string outside = t.folder->subfolder("upload");
    const std::string made = outside + "uusi.txt";
    const std::string stored = t->dataFolder + "DALMO.X01";
    const std::string taken = t.folder->file("luettu.txt");
    testing_support::writeBytes(stored, "0");
    testing_support::writeBytes(taken, "");
    manageDataFiles(*t, 0);
    t->files.closeAll();
    const auto all = testing_support::folderBytes(t.folder->path(), true);
    // The reader, which no kill cuts short.
    const auto takeAway = [&] {
        testing_support::holdChangeCount();
        if (platform::fileExists(made)) {
            testing_support::writeBytes(
                taken, testing_support::readBytes(taken) + testing_support::readBytes(made));
            platform::deleteFile(made);
        }
        testing_support::countChangesFromHere();
    };
    // The states a committed bracket leaves when its file's write or rename is lost.
    std::map<std::string, testing_support::FolderBytes> owed;
    for (int change = 1; owed.size() < 2; ++change) {
        ASSERT_LT(change, 100);
        t->files.closeAll();
        testing_support::restoreFolder(t.folder->path(), all, true);
        t.boxes.clear();
        manageDataFiles(*t, 0);
        bool stopped = false;
        {
            const testing_support::FailingChange lost(change);
            try {
                WriteModeScope scope(*t);
                openWithBracket(*t, stored).writeAt(0, std::string("1234"));
                replaceAfterCommit(*t, made, "koko\r\n", " Tiedostoa " + made);
                scope.commit();
            } catch (const platform::FileError&) {
                stopped = true;
            }
        }
        t->files.closeAll();
        if (stopped || platform::fileExists(made) ||
            platform::fileLength(t->dataFolder + "DALMO.UND") <= 0) {
            continue;
        }
        owed.try_emplace(platform::fileExists(made + "~") ? "its rename" : "its write",
                         testing_support::folderBytes(t.folder->path(), true));
    }
    for (const auto& [lost, state] : owed) {
        SCOPED_TRACE(lost);
        const auto prepare = [&] {
            t->files.closeAll();
            testing_support::restoreFolder(t.folder->path(), state, true);
            t.boxes.clear();
        };
        const auto start = [&] {
            takeAway();
            checkDatabaseAtStart(*t);
            t->files.closeAll();
            takeAway();
        };
        const auto table = testing_support::killAtEveryChange(
            t.folder->path(), prepare, start,
            [&] {
                start();
                return t.boxes.shown().empty();
            },
            [](const std::string& name) {
                return name.starts_with("upload/") || name == "luettu.txt" ||
                       name.starts_with("DALMO.X");
            },
            true);
        EXPECT_GT(table.points, 3);
        EXPECT_EQ(table.broken, 0) << table.describe();
        // A power cut at any flush of the making, with nobody reading: the next start finds the
        // file whole in its place or not yet made, and makes it.
        const auto made = [&] {
            checkDatabaseAtStart(*t);
            t->files.closeAll();
        };
        const auto cuts = testing_support::powerCutAtEveryFlush(
            t.folder->path(), prepare, made,
            [&] {
                made();
                return t.boxes.shown().empty();
            },
            [](const std::string& name) {
                return name.starts_with("upload/") || name.starts_with("DALMO.X");
            },
            true);
        EXPECT_GT(cuts.points, 2);
        EXPECT_EQ(cuts.broken, 0) << cuts.describe();
        prepare();
        start();
        EXPECT_EQ(testing_support::readBytes(taken), "koko\r\n");
        EXPECT_EQ(testing_support::readBytes(stored), "1234");
        EXPECT_EQ(platform::listFolder(outside, "*"), std::vector<std::string>{});
        EXPECT_EQ(platform::fileLength(t->dataFolder + "DALMO.UND"), 0);
    }
}

}  // namespace
}  // namespace core
