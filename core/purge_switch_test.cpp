// The purge's switch list: a run stopped before its commit loses only its work files, a switch
// list is carried out to its end however often it is started, a list without its end is no list.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <openssl/evp.h>
#include <unistd.h>

#include "core/control_record.h"
#include "core/damaged_data_file.h"
#include "core/log_record.h"
#include "core/purge_switch.h"
#include "core/record_files.h"
#include "core/till_pointer.h"
#include "core/wait_notice.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/minimal_data_set.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

// A file's state as a switch list names it: its length and the SHA-256 of its bytes, in
// upper-case hexadecimal.
std::string stateOf(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr), 1);
    std::string state = std::to_string(bytes.size()) + ":";
    for (unsigned int n = 0; n < length; ++n) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", digest[n]);
        state += pair;
    }
    return state;
}

class PurgeSwitchFolder : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return folder.path() + name; }
    bool has(const std::string& name) const { return platform::fileExists(path(name)); }
    testing_support::TempFolder folder;
};

TEST_F(PurgeSwitchFolder, ARunStoppedBeforeItsCommitLeavesOnlyTheOldFiles) {
    writeBytes(path("DALMO.004"), "old journal");
    {
        PurgeSwitch run(folder.path(), {"DALMO.TM1", "DALMO.TM7"});
        writeBytes(path("DALMO.TM7"), "new journal");
        EXPECT_TRUE(purgeFilePresent(folder.path()));
        // The run is dropped here as a failure would drop it.
    }
    EXPECT_FALSE(has("DALMO.TM7"));
    EXPECT_FALSE(purgeFilePresent(folder.path()));
    EXPECT_EQ(readBytes(path("DALMO.004")), "old journal");

    // Left by a killed run: the next start removes what the purge file names, and only that.
    writeBytes(path(kPurgeFileName), "POISTO\nT\tDALMO.TM7\nT\tDALMO.TM1\n");
    writeBytes(path("DALMO.TM7"), "half a journal");
    writeBytes(path("DALMO.TMZ"), "not ours");
    EXPECT_TRUE(finishLeftPurge(folder.path(), nullptr));
    EXPECT_FALSE(has("DALMO.TM7"));
    EXPECT_TRUE(has("DALMO.TMZ"));
    EXPECT_FALSE(purgeFilePresent(folder.path()));
    EXPECT_FALSE(finishLeftPurge(folder.path(), nullptr));
}

TEST_F(PurgeSwitchFolder, ASwitchListIsCarriedOutToItsEndAsOftenAsItIsStarted) {
    writeBytes(path("DALMO.004"), "old journal");
    writeBytes(path("DALMO.02H"), "other till");
    writeBytes(path("DALMO.000"), "0123456789");
    std::string list;
    {
        PurgeSwitch run(folder.path(), {"DALMO.TM7"});
        writeBytes(path("DALMO.TM7"), "new journal");
        // A stop after the commit point: the deletion fails, the list stays.
        const testing_support::RefusedDelete refused("DALMO.02H");
        EXPECT_THROW(run.commit({PurgeSwitchStep::replace("DALMO.004", "DALMO.TM7"),
                                 PurgeSwitchStep::erase("DALMO.02H"),
                                 PurgeSwitchStep::write("DALMO.000", 2, std::string("\0\xFF", 2))},
                                nullptr),
                     platform::FileError);
        EXPECT_TRUE(run.committed());
        list = readBytes(path(kPurgeFileName));
    }
    // Each step names what the run read and what it made: a file's length and digest, the bytes
    // a write covers.
    EXPECT_EQ(list, "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t" + stateOf("old journal") + "\t" +
                        stateOf("new journal") + "\nD\tDALMO.02H\t" + stateOf("other till") +
                        "\nW\tDALMO.000\t2\t00FF\t3233\nLOPPU\n");
    // A write cut short holds some of its bytes: what it covers is each byte as read or as
    // written, and the list is carried out.
    writeBytes(path("DALMO.000"), std::string("012\xFF", 4) + "456789");
    EXPECT_TRUE(finishLeftPurge(folder.path(), nullptr));
    const std::string written = std::string("01\0\xFF", 4) + "456789";
    EXPECT_EQ(readBytes(path("DALMO.004")), "new journal");
    EXPECT_FALSE(has("DALMO.02H"));
    EXPECT_FALSE(has("DALMO.TM7"));
    EXPECT_EQ(readBytes(path("DALMO.000")), written);
    EXPECT_FALSE(purgeFilePresent(folder.path()));

    // Found again with every step made (a kill before the list went): it only goes.
    writeBytes(path(kPurgeFileName), list);
    EXPECT_TRUE(finishLeftPurge(folder.path(), nullptr));
    EXPECT_EQ(readBytes(path("DALMO.004")), "new journal");
    EXPECT_FALSE(has("DALMO.02H"));
    EXPECT_EQ(readBytes(path("DALMO.000")), written);
    EXPECT_FALSE(purgeFilePresent(folder.path()));
    EXPECT_FALSE(has("DALMO.PRG.VIALLINEN"));

    // Put back once the data set has gone on (another till's pointers made again, the control
    // record moved on): what it names is no longer there, so it is set aside and does nothing.
    writeBytes(path("DALMO.02H"), "other till again");
    writeBytes(path("DALMO.000"), "9876543210");
    writeBytes(path(kPurgeFileName), list);
    EXPECT_THROW(finishLeftPurge(folder.path(), nullptr), DamagedDataFile);
    EXPECT_EQ(readBytes(path("DALMO.004")), "new journal");
    EXPECT_EQ(readBytes(path("DALMO.02H")), "other till again");
    EXPECT_EQ(readBytes(path("DALMO.000")), "9876543210");
    EXPECT_FALSE(purgeFilePresent(folder.path()));
    EXPECT_EQ(readBytes(path("DALMO.PRG.VIALLINEN")), list);
}

// A list that the next start would set aside (a file changed twice) is never committed: the run is
// undone before its commit point.
TEST_F(PurgeSwitchFolder, AListChangingAFileTwiceIsNeverCommitted) {
    writeBytes(path("DALMO.004"), "old journal");
    {
        PurgeSwitch run(folder.path(), {"DALMO.TM7"});
        writeBytes(path("DALMO.TM7"), "new journal");
        EXPECT_THROW(run.commit({PurgeSwitchStep::replace("DALMO.004", "DALMO.TM7"),
                                 PurgeSwitchStep::erase("dalmo.004")},
                                nullptr),
                     platform::FileError);
        EXPECT_FALSE(run.committed());
    }
    EXPECT_EQ(readBytes(path("DALMO.004")), "old journal");
    EXPECT_FALSE(has("DALMO.TM7"));
    EXPECT_FALSE(purgeFilePresent(folder.path()));
}

// A till that starts while another one's purge runs waits, told why, and then reads the purged
// set; a till already working on the old set could not be running (the purge refuses).
TEST(PurgeSwitchTills, ATillStartingDuringAPurgeWaitsToldWhyAndReadsThePurgedSet) {
    testing_support::TestTill purging("01");
    testing_support::TestTill starting(purging, "02");
    testing_support::writeNumberedMessages(*purging);
    const std::string folder = purging.folder->path();
    writeBytes(folder + "DALMO.004", "old journal");
    manageDataFiles(*purging, 0);
    enterWriteMode(*purging);
    std::optional<PurgeSwitch> run(std::in_place, folder, std::vector<std::string>{"DALMO.TM7"});
    writeBytes(folder + "DALMO.TM7", "new journal");

    std::optional<WaitNoticeText> told;
    starting.clock->onWait = [&] {
        if (told || !(told = shownWaitNotice(*starting))) return;
        run->commit({PurgeSwitchStep::replace("DALMO.004", "DALMO.TM7")},
                    [&](const std::string& path) { return purging->files.findOpen(path); });
        leaveWriteMode(*purging);
    };
    manageDataFiles(*starting, 0);
    starting.clock->onWait = nullptr;
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->title, " HUOMAUTUS");
    EXPECT_NE(told->text.find("vanhojen tietojen poisto"), std::string::npos);
    EXPECT_FALSE(shownWaitNotice(*starting).has_value());
    EXPECT_TRUE(starting.boxes.shown().empty());
    EXPECT_EQ(starting->files.at(kJournalSlot).readAll(), "new journal");
    EXPECT_FALSE(purgeFilePresent(folder));
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// A purge file left in the shared folder by anyone: one that leads outside the data folder or to
// a place no file has, names a register as a work file, writes into another file than the control
// record or a till's pointers, is carried out in no part, set aside under the name its message
// gives, and the till goes on reading and writing its data set.
TEST(PlantedPurgeFile, LeadingOutOfTheFolderOrToNoPlaceIsSetAsideWhole) {
    const struct {
        std::string what;
        std::string lines;  // "<outside>" stands for the outside folder, "<up>" for it from above
        bool setAside;
    } cases[] = {
        {"a deletion by an absolute name", "VAIHTO2\nD\t<outside>precious.txt\t-\nLOPPU\n", true},
        {"a work file up out of the folder", "POISTO\nT\t<up>precious.txt\n", true},
        {"a replacement from outside",
         "VAIHTO2\nR\tSAALIS.TXT\t<outside>precious.txt\t-\t<new>\nLOPPU\n", true},
        {"a write through a symbolic link",
         "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t<old>\t<new>\nW\tLINKKI.TXT\t0\t41\t61\nLOPPU\n", true},
        {"a place of letters",
         "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t<old>\t<new>\nW\tDALMO.09H\tabc\t41\t30\nLOPPU\n",
         true},
        {"a place of twenty digits",
         "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t<old>\t<new>\nW\tDALMO.09H\t99999999999999999999\t41\t"
         "30\nLOPPU\n",
         true},
        {"a negative place",
         "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t<old>\t<new>\nW\tDALMO.09H\t-5\t41\t30\nLOPPU\n", true},
        {"a place of a terabyte",
         "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t<old>\t<new>\nW\tDALMO."
         "09H\t1099511627776\t41\t\nLOPPU\n",
         true},
        {"a register named as a work file", "POISTO\nT\tDALMO.TM7\nT\tKOE.DAT\n", true},
        {"a replacement from a register",
         "VAIHTO2\nR\tDALMO.004\tKOE.DAT\t<old>\t" + stateOf("0123456789") + "\nLOPPU\n", true},
        {"a write into a register",
         "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t<old>\t<new>\nW\tKOE.DAT\t2\t4142\t3233\nLOPPU\n",
         true},
        {"a file changed twice",
         "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t<old>\t<new>\nD\tDALMO.004\t<old>\nLOPPU\n", true},
        {"a switch cut short",
         "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t<old>\t<new>\nW\tDALMO.09H\t2\t4142\t3233\nLOPPU\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder outside;
        writeBytes(outside.file("precious.txt"), "arvokas");
        testing_support::TestTill t;
        const std::string folder = t->dataFolder;
        writeBytes(folder + "KOE.DAT", "0123456789");
        writeBytes(folder + "DALMO.09H", "0123456789");
        writeBytes(folder + "DALMO.004", "old journal");
        writeBytes(folder + "DALMO.TM7", "new journal");
        ASSERT_EQ(::symlink(outside.file("precious.txt").c_str(), (folder + "LINKKI.TXT").c_str()),
                  0);
        std::string lines = c.lines;
        const std::string up = outside.fromBeside();
        for (const auto& [mark, text] :
             {std::pair<std::string, std::string>{"<outside>", outside.path()},
              {"<up>", up},
              {"<old>", stateOf("old journal")},
              {"<new>", stateOf("new journal")}}) {
            for (auto at = lines.find(mark); at != std::string::npos; at = lines.find(mark))
                lines.replace(at, mark.size(), text);
        }
        writeBytes(folder + kPurgeFileName, lines);

        EXPECT_NO_THROW(manageDataFiles(*t, 0));
        EXPECT_NO_THROW(enterWriteMode(*t));
        leaveWriteMode(*t);

        EXPECT_EQ(readBytes(outside.file("precious.txt")), "arvokas");
        EXPECT_FALSE(platform::fileExists(folder + "SAALIS.TXT"));
        EXPECT_FALSE(purgeFilePresent(folder));
        EXPECT_EQ(readBytes(folder + "KOE.DAT"), "0123456789");
        if (c.setAside) {
            EXPECT_EQ(readBytes(folder + "DALMO.09H"), "0123456789");
            EXPECT_EQ(readBytes(folder + "DALMO.004"), "old journal");
            EXPECT_EQ(readBytes(folder + "DALMO.TM7"), "new journal");
            EXPECT_EQ(readBytes(folder + "DALMO.PRG.VIALLINEN"), lines);
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_NE(t.boxes.shown()[0].prompt.find(folder + "DALMO.PRG.VIALLINEN"),
                      std::string::npos)
                << t.boxes.shown()[0].prompt;
        } else {
            EXPECT_EQ(readBytes(folder + "DALMO.09H"), "01AB456789");
            EXPECT_EQ(readBytes(folder + "DALMO.004"), "new journal");
            EXPECT_FALSE(platform::fileExists(folder + "DALMO.TM7"));
            EXPECT_TRUE(t.boxes.shown().empty());
        }
    }
}

}  // namespace
}  // namespace core

namespace core {
namespace {

using testing_support::bytesOf;
using testing_support::MayChange;
using testing_support::recordsOf;

std::string hexOf(const std::string& bytes) {
    std::string hex;
    for (const char c : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(c));
        hex += pair;
    }
    return hex;
}

// A till on a sound data set that made a purge (its journal given a purge mark, its control
// record stamped, another till's pointers dropped) whose switch stopped after its commit; the
// switch list it left there was copied aside, as anyone who can write the shared folder can, and
// the purge was then completed. Till 01's layout (its work folder the data folder) or a till with
// a work folder of its own.
struct PurgedDataSet {
    explicit PurgedDataSet(bool ownWorkFolder) {
        if (ownWorkFolder) t->workFolder = t.folder->subfolder("TYO");
        testing_support::openMinimalDataSet(t);
        t->files.closeAll();
        oldJournal = readBytes(folder + "DALMO.004");
        oldControl = readBytes(folder + "DALMO.000").substr(0, ControlRecord::kSize);
        writeBytes(folder + "DALMO.02H", bytesOf(TillPointerRecord{}));
        LogRecord mark = recordsOf<LogRecord>(oldJournal).at(0);
        mark.setType(LogRecordType::PurgeMark);
        mark.eventTime = 45001.0;
        newJournal = oldJournal + bytesOf(mark);
        ControlRecord control = recordsOf<ControlRecord>(oldControl).at(0);
        control.lastChangeTime = 45001.0;
        newControl = bytesOf(control);

        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        const auto openFile = [this](const std::string& path) { return t->files.findOpen(path); };
        {
            PurgeSwitch run(folder, {"DALMO.TM7"});
            writeBytes(folder + "DALMO.TM7", newJournal);
            const testing_support::RefusedDelete refused("DALMO.02H");
            EXPECT_THROW(run.commit({PurgeSwitchStep::replace("DALMO.004", "DALMO.TM7"),
                                     PurgeSwitchStep::erase("DALMO.02H"),
                                     PurgeSwitchStep::write("DALMO.000", 0, newControl)},
                                    openFile),
                         platform::FileError);
            list = readBytes(folder + kPurgeFileName);
        }
        EXPECT_TRUE(finishLeftPurge(folder, openFile));
        leaveWriteMode(*t);
        t->files.closeAll();
        EXPECT_EQ(readBytes(folder + "DALMO.004"), newJournal);
        EXPECT_EQ(readBytes(folder + "DALMO.000").substr(0, ControlRecord::kSize), newControl);
    }

    // The till's start: the purge file is finished or set aside before anything is read.
    void start() {
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        leaveWriteMode(*t);
        t->files.closeAll();
    }

    testing_support::TestTill t;
    const std::string folder = t->dataFolder;
    std::string oldJournal;
    std::string newJournal;
    std::string oldControl;
    std::string newControl;
    std::string list;
};

// What the purge file may leave: itself set aside, and the bracket journals of the start.
const std::vector<MayChange> kPurgeFileOnly = {
    MayChange::whole("DALMO.PRG"), MayChange::whole("DALMO.PRG.VIALLINEN"),
    MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")};

// A switch list found in the data folder is carried out only while every file it changes stands
// as its run read it or as it made it: put back after its purge, over a new purge's work files,
// made up with sound-looking steps, cut or damaged, it is set aside, named, and changes nothing.
TEST(PurgeSwitchProof, AListTheDataSetDoesNotBearOutChangesNothing) {
    const struct {
        std::string what;
        std::function<void(PurgedDataSet&)> prepare;
        std::function<std::string(const PurgedDataSet&)> list;
        bool setAside;
    } cases[] = {
        {"its own put back, nothing done since", [](PurgedDataSet&) {},
         [](const PurgedDataSet& p) { return p.list; }, false},
        {"its own put back once the control record moved on",
         [](PurgedDataSet& p) {
             manageDataFiles(*p.t, 0);
             enterWriteMode(*p.t);
             ControlRecord control = recordsOf<ControlRecord>(p.newControl).at(0);
             control.lastChangeTime = 45002.0;
             writeRecord(p.t->files.at(kSystemSlot), 1, control);
             leaveWriteMode(*p.t);
             p.t->files.closeAll();
         },
         [](const PurgedDataSet& p) { return p.list; }, true},
        {"its own put back while a new purge, killed, built its journal",
         [](PurgedDataSet& p) {
             writeBytes(p.folder + kPurgeFileName, "POISTO\nT\tDALMO.TM7\n");
             writeBytes(p.folder + "DALMO.TM7", p.newJournal.substr(0, LogRecord::kSize));
         },
         [](const PurgedDataSet& p) { return p.list; }, true},
        {"its own put back beside its own work file copied back",
         [](PurgedDataSet& p) { writeBytes(p.folder + "DALMO.TM7", p.newJournal); },
         [](const PurgedDataSet& p) { return p.list; }, true},
        {"its own cut short", [](PurgedDataSet&) {},
         [](const PurgedDataSet& p) { return p.list.substr(0, p.list.rfind("LOPPU")); }, true},
        {"its own with one digit of its journal's new digest changed", [](PurgedDataSet&) {},
         [](const PurgedDataSet& p) {
             std::string list = p.list;
             // The journal as the run made it.
             const std::size_t digit = list.find(':', list.find(':') + 1) + 1;
             list[digit] = list[digit] == '0' ? '1' : '0';
             return list;
         },
         true},
        {"a planted journal put in place, the earlier layout",
         [](PurgedDataSet& p) { writeBytes(p.folder + "DALMO.TM7", p.oldJournal); },
         [](const PurgedDataSet&) {
             return std::string("VAIHTO\nR\tDALMO.004\tDALMO.TM7\nLOPPU\n");
         },
         true},
        {"a planted journal put in place, naming the journal as it stands",
         [](PurgedDataSet& p) { writeBytes(p.folder + "DALMO.TM7", p.oldJournal); },
         [](const PurgedDataSet& p) {
             return "VAIHTO2\nR\tDALMO.004\tDALMO.TM7\t" + stateOf(p.newJournal) + "\t" +
                    stateOf(p.newJournal) + "\nLOPPU\n";
         },
         true},
        {"a planted old control record, the earlier layout", [](PurgedDataSet&) {},
         [](const PurgedDataSet& p) {
             return "VAIHTO\nW\tDALMO.000\t0\t" + hexOf(p.oldControl) + "\nLOPPU\n";
         },
         true},
        {"a planted old control record over the one it covered then", [](PurgedDataSet&) {},
         [](const PurgedDataSet& p) {
             return "VAIHTO2\nW\tDALMO.000\t0\t" + hexOf(p.oldControl) + "\t" +
                    hexOf(p.oldControl) + "\nLOPPU\n";
         },
         true},
        {"no purge file's lines", [](PurgedDataSet&) {},
         [](const PurgedDataSet&) { return std::string("rikki\n"); }, true},
    };
    for (const bool ownWorkFolder : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what + (ownWorkFolder ? ", own work folder" : ", till 01's layout"));
            PurgedDataSet p(ownWorkFolder);
            c.prepare(p);
            const testing_support::DataSetBefore before(p.folder);
            const std::string list = c.list(p);
            writeBytes(p.folder + kPurgeFileName, list);

            EXPECT_NO_THROW(p.start());

            EXPECT_FALSE(purgeFilePresent(p.folder));
            EXPECT_EQ(before.wrongAfter(kPurgeFileOnly), "");
            if (c.setAside) {
                EXPECT_EQ(readBytes(p.folder + "DALMO.PRG.VIALLINEN"), list);
                EXPECT_EQ(p.t.boxes.shown().size(), 1u);
                for (const auto& box : p.t.boxes.shown())
                    EXPECT_NE(box.prompt.find(p.folder + "DALMO.PRG.VIALLINEN"), std::string::npos)
                        << box.prompt;
            } else {
                EXPECT_FALSE(platform::fileExists(p.folder + "DALMO.PRG.VIALLINEN"));
                EXPECT_TRUE(p.t.boxes.shown().empty());
            }
        }
    }
}

// What is no plain file at the purge file's name or at its list's draft name never stops a till:
// at the purge file it is set aside and named; at the draft name it is left for the next purge,
// which moves it aside before it begins and then commits as ever.
TEST(PurgeSwitchProof, WhatIsNoFileAtThePurgeFileOrItsDraftStopsNoTillAndNoPurge) {
    for (const bool ownWorkFolder : {false, true}) {
        for (const testing_support::PlantedKind kind : testing_support::plantableKinds()) {
            for (const char* name : {"DALMO.PRG", "DALMO.PRS"}) {
                SCOPED_TRACE(testing_support::describe(kind) + " at " + name +
                             (ownWorkFolder ? ", own work folder" : ", till 01's layout"));
                testing_support::TempFolder outside;
                writeBytes(outside.file("arvokas.txt"), "arvokas");
                PurgedDataSet p(ownWorkFolder);
                const testing_support::DataSetBefore before(p.folder);
                testing_support::plant(kind, p.folder + name, outside.file("arvokas.txt"));

                EXPECT_NO_THROW(p.start());

                EXPECT_EQ(readBytes(outside.file("arvokas.txt")), "arvokas");
                // A hard link at the draft's name is a plain file of the folder, left as it is.
                std::vector<MayChange> mayChange = kPurgeFileOnly;
                mayChange.push_back(MayChange::whole("DALMO.PRS"));
                EXPECT_EQ(before.wrongAfter(mayChange), "");
                EXPECT_FALSE(purgeFilePresent(p.folder));
                if (std::string(name) == "DALMO.PRG") {
                    EXPECT_NE(testing_support::kindAt(p.folder + "DALMO.PRG.VIALLINEN"), 0u);
                    EXPECT_EQ(p.t.boxes.shown().size(), 1u);
                    for (const auto& box : p.t.boxes.shown())
                        EXPECT_NE(box.prompt.find(p.folder + "DALMO.PRG.VIALLINEN"),
                                  std::string::npos);
                    continue;
                }
                EXPECT_TRUE(p.t.boxes.shown().empty());
                // The next purge: its draft's name is cleared before it begins, and it commits.
                manageDataFiles(*p.t, 0);
                enterWriteMode(*p.t);
                {
                    PurgeSwitch run(p.folder, {"DALMO.TM7"});
                    ASSERT_TRUE(run.draftCleared().has_value());
                    EXPECT_EQ(run.draftCleared()->aside, p.folder + "DALMO.PRS.VIALLINEN");
                    writeBytes(p.folder + "DALMO.TM7", p.oldJournal);
                    run.commit({PurgeSwitchStep::replace("DALMO.004", "DALMO.TM7")},
                               [&p](const std::string& path) { return p.t->files.findOpen(path); });
                }
                leaveWriteMode(*p.t);
                p.t->files.closeAll();
                EXPECT_EQ(readBytes(p.folder + "DALMO.004"), p.oldJournal);
                EXPECT_FALSE(purgeFilePresent(p.folder));
                EXPECT_NE(testing_support::kindAt(p.folder + "DALMO.PRS.VIALLINEN"), 0u);
            }
        }
    }
}

}  // namespace
}  // namespace core
