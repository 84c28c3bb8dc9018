/*
 * Runs the whole login preparation of a till against real files in a test folder and checks what
 * it leaves behind. Each data-set test plants the files of one starting state, calls
 * prepareDataSetAtLogin once on that state, and then compares the return value with the folder's
 * files, the saved settings, the records in memory and the message boxes. The refused logins
 * matter as much as the accepted ones: they must show one box and leave the planted data as it
 * was. The write-mode depth is checked to be back at 0 on both outcomes, since the bracket is open
 * while most refusals are decided.
 */
#include "core/login_initialisation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/menu_window.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/display_calls.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/system_records.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::markedSystemRecords;
using testing_support::marksOf;
using testing_support::readBytes;
using testing_support::RecordMarks;
using testing_support::TestTill;
using testing_support::writeBytes;
using testing_support::writeSystemRecords;

// A till that has chosen the data set "KAUPPA" in its installed program folder.
struct ChosenDataSet {
    // The work folder and the data folder start out the same, so a test that finds them different
    // afterwards knows that the login moved the data folder.
    explicit ChosenDataSet(const std::string& tillId = "01") : t(tillId) {
        testing_support::installShippedTables(t->programFolder);
        t->workFolder = t->dataFolder = t.folder->subfolder("KAUPPA");
    }
    // Joins without adding a separator, so it relies on workFolder ending in one.
    std::string work(const std::string& name) { return t->workFolder + name; }
    // The marks come in the order of the records in DALMO.000, 1 to 5, which is the order the
    // expected RecordMarks are written in.
    RecordMarks marks() {
        return marksOf(t->controlRecord, t->storeRecord, t->receiptSettings, t->bankSettings,
                       t->invoiceSettings);
    }
    std::string datat() { return t->registry.get("Asiakas", "Datat", "<none>"); }

    TestTill t;
};

// The folder holds no data file at all here, so the system records count as unfinished and nothing
// stands in the way of making a new set. The two import files lie in the program folder, not in
// the data set.
TEST(PrepareDataSetAtLogin, MakesAnEmptyFolderANewDataSetAndReadiesTheTill) {
    ChosenDataSet d;
    TestTill& t = d.t;
    writeBytes(t->programFolder + "dalmo.cnf", "Kuitit,Portti,A4\r\n");
    writeBytes(t->programFolder + "nwtili.txt", "Myynti,3000\r\n");
    // An id left over from an earlier data set. The login blanks it before it opens anything and
    // then reads the id from the new records, so "01" must replace it below.
    t->storeRecord.tillId = "07";
    testing_support::DisplayCalls display(t);
    int cardTermUpdates = 0;
    t.hooks.updateCardTerms = [&cardTermUpdates](core::Till&, float) { ++cardTermUpdates; };

    ASSERT_TRUE(prepareDataSetAtLogin(*t));
    // Five system records of 192 bytes, 960 in all; DALMO.002 holds one 356-byte person, the main
    // user.
    EXPECT_EQ(platform::fileLength(d.work("DALMO.000")), 5 * 192);
    EXPECT_EQ(platform::fileLength(d.work("DALMO.002")), 356);
    EXPECT_EQ(t->storeRecord.tillId.str(), "01");
    EXPECT_EQ(t->dataFolder, t->workFolder);
    EXPECT_EQ(d.datat(), t->workFolder);
    EXPECT_EQ(readBytes(d.work("DALMO.01@")), "1\r\n");
    // The login sets this time to 0 just before it refreshes the system records, so the clock's
    // time here shows that the refresh did load them.
    EXPECT_EQ(t->settingsLoadedTime, t.clock->now());
    EXPECT_EQ(t->writeModeDepth, 0);

    // A dalmo.cnf line gives section, key and value. A nwtili.txt line gives only key and value,
    // which go under the section "Muuntotaulu". Both files are gone after the import, so the next
    // login does not take them in again.
    EXPECT_EQ(t->registry.get("Kuitit", "Portti"), "A4");
    EXPECT_EQ(t->registry.get("Muuntotaulu", "Myynti"), "3000");
    EXPECT_FALSE(platform::fileExists(t->programFolder + "dalmo.cnf"));
    EXPECT_FALSE(platform::fileExists(t->programFolder + "nwtili.txt"));

    // A new data set is stored at the current version: the upgrade has nothing to do.
    EXPECT_EQ(cardTermUpdates, 0);
    EXPECT_EQ(menuWindow(*t).versio.caption(), versionText(kProgramVersion));
    EXPECT_EQ(menuWindow(*t).Label1.caption(), "Versio");
    // The display greets the next customer and is left to initialise again.
    EXPECT_EQ(display.calls,
              (std::vector<int16_t>{static_cast<int16_t>(CustomerDisplayOperation::Welcome),
                                    static_cast<int16_t>(CustomerDisplayOperation::Reset)}));
    EXPECT_TRUE(t.boxes.shown().empty());
}

// The separator comes from the locale of the machine that runs the test, so either sign is
// accepted. The 7 shows that whole numbers are padded to three decimals.
TEST(PrepareDataSetAtLogin, VersionHasThreeDecimals) {
    EXPECT_TRUE(std::regex_match(versionText(6.105), std::regex("6[.,]105")));
    EXPECT_TRUE(std::regex_match(versionText(7), std::regex("7[.,]000")));
}

// Till "01" keeps the shop's data set in its folder; the other tills point to it.
TEST(PrepareDataSetAtLogin, TheDataFolderFollowsTheTillIdAndTheStoredDataPath) {
    struct Case {
        const char* tillId;
        bool pathToTill01;
        bool separator;
        bool sharedFolder;
    };
    // In turn: till "01" ignores a stored path even when it leads to a real data set; another till
    // with a blank path stays in its work folder; a path is followed both without its closing "/",
    // which the login adds, and with it.
    for (const Case& c : {Case{"01", true, true, false}, Case{"02", false, false, false},
                          Case{"02", true, false, true}, Case{"02", true, true, true}}) {
        SCOPED_TRACE(std::string(c.tillId) + (c.pathToTill01 ? " path to 01" : " no path") +
                     (c.separator ? " with /" : ""));
        ChosenDataSet d(c.tillId);
        TestTill& t = d.t;
        const std::string till01 = t.folder->subfolder("KASSA01");
        // The two data sets carry different marks, "K01" and "OMA", so the marks read back tell
        // which folder each record came from.
        writeSystemRecords(till01, markedSystemRecords("01", "", "K01"));
        std::string path = c.pathToTill01 ? till01 : "";
        // The subfolder's path ends in the separator; dropping it gives the stored form without
        // one.
        if (!path.empty() && !c.separator) path.pop_back();
        writeSystemRecords(t->workFolder, markedSystemRecords(c.tillId, path, "OMA"));

        ASSERT_TRUE(prepareDataSetAtLogin(*t));
        const std::string expected = c.sharedFolder ? till01 : t->workFolder;
        EXPECT_EQ(t->dataFolder, expected);
        EXPECT_EQ(d.datat(), expected);
        EXPECT_TRUE(platform::fileExists(expected + "DALMO." + std::string(c.tillId) + "@"));
        // Records 2 and 3 are always the till's own; 1, 4 and 5 those of the data folder.
        const char* shared = c.sharedFolder ? "K01" : "OMA";
        // For till "02" with a path this is K01, OMA, OMA, K01, K01; where the work folder is
        // used, all five are OMA.
        EXPECT_EQ(d.marks(), (RecordMarks{shared, "OMA", "OMA", shared, shared}));
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

// The till's own records are complete, so the login gets past the write-mode bracket and is
// stopped only when it decides the data folder. That comes before the folder is taken into use,
// saved or given a day marker, which is why none of the three may show afterwards.
TEST(PrepareDataSetAtLogin, ADataPathToAFolderWithoutADataSetLetsNobodyIn) {
    struct Case {
        const char* name;
        std::function<std::string(TestTill&)> folder;
    };
    const std::vector<Case> cases = {
        {"missing folder", [](TestTill& t) { return t->programFolder + "EI-OLE/"; }},
        {"no DALMO.000", [](TestTill& t) { return t.folder->subfolder("TYHJA"); }},
        {"empty DALMO.000",
         [](TestTill& t) {
             // DALMO.000 exists here but has no bytes: the login asks for a length above 0, not
             // just for the file.
             const std::string folder = t.folder->subfolder("NOLLA");
             writeBytes(folder + "DALMO.000", "");
             return folder;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChosenDataSet d("02");
        TestTill& t = d.t;
        const std::string folder = c.folder(t);
        writeSystemRecords(t->workFolder, markedSystemRecords("02", folder, "OMA"));

        EXPECT_FALSE(prepareDataSetAtLogin(*t));
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
        EXPECT_NE(t.boxes.shown()[0].prompt.find(folder), std::string::npos);
        EXPECT_EQ(t->dataFolder, t->workFolder);
        EXPECT_EQ(d.datat(), "<none>");
        EXPECT_FALSE(platform::fileExists(d.work("DALMO.02@")));
        EXPECT_FALSE(platform::fileExists(folder + "DALMO.02@"));
        EXPECT_EQ(t->writeModeDepth, 0);
    }
}

// A data set whose DALMO.000 was lost is not overwritten with the defaults of a new one.
TEST(PrepareDataSetAtLogin, AnEmptyDalmo000BesideDataIsNotMadeANewDataSet) {
    // One file at a time is filled, so each must be enough by itself to stop the creation.
    for (const char* name : {"DALMO.001", "DALMO.002", "DALMO.004"}) {
        SCOPED_TRACE(name);
        ChosenDataSet d;
        TestTill& t = d.t;
        writeBytes(d.work("DALMO.000"), "");
        // 1872 bytes: 18 journal records of 104 bytes, or more than five persons of 356, where a
        // creation cut short leaves one at most.
        writeBytes(d.work(name), std::string(104 * 18, 'x'));

        EXPECT_FALSE(prepareDataSetAtLogin(*t));
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
        EXPECT_NE(t.boxes.shown()[0].prompt.find("varmistuksesta"), std::string::npos);
        EXPECT_EQ(platform::fileLength(d.work("DALMO.000")), 0);
        // The filler must come back byte for byte, since a new data set would have written its own
        // first records over it.
        EXPECT_EQ(readBytes(d.work(name)), std::string(104 * 18, 'x'));
        for (const char* table : {"DALMO.008", "DALMO.009", "DALMO.012"})
            EXPECT_FALSE(platform::fileExists(d.work(table))) << table;
        EXPECT_EQ(t->writeModeDepth, 0);
    }
}

// A creation cut short leaves DALMO.000 short of its five records beside at most the main user, its
// index entry and the first journal record: the next login makes the data set again over them.
// Anything more beside a short DALMO.000 is data whose system records were lost.
TEST(PrepareDataSetAtLogin, ADataSetWhoseCreationWasCutShortIsMadeAgain) {
    struct Case {
        const char* name;
        std::size_t systemBytes;
        std::size_t persons;
        bool madeAgain;
    };
    // The system bytes are 100, 384, 864 and 384, each short of the 960 of a finished DALMO.000.
    // So the persons decide: one or a torn one allows a new set, while two, 712 bytes, do not.
    for (const Case& c :
         {Case{"torn control record", 100, 0, true},
          Case{"two system records and the main user", 2 * 192, 1, true},
          Case{"four and a half system records, the main user torn", 4 * 192 + 96, 0, true},
          Case{"two system records beside two persons", 2 * 192, 2, false}}) {
        SCOPED_TRACE(c.name);
        ChosenDataSet d;
        TestTill& t = d.t;
        // With the port set, the accepted cases can expect no box at all.
        t->registry.set("Kuitit", "Portti", "LPT1");  // the start-up check runs too
        writeBytes(d.work("DALMO.000"), std::string(c.systemBytes, '\x07'));
        // Without a whole person the file gets 100 bytes, a torn record, which still counts as at
        // most one.
        writeBytes(d.work("DALMO.002"), std::string(c.persons * 356 + (c.persons ? 0 : 100), 'p'));

        EXPECT_EQ(prepareDataSetAtLogin(*t), c.madeAgain);
        if (c.madeAgain) {
            EXPECT_TRUE(t.boxes.shown().empty());
            EXPECT_EQ(platform::fileLength(d.work("DALMO.000")), 5 * 192);
            EXPECT_EQ(platform::fileLength(d.work("DALMO.002")), 356);
            // The filler was all "p", so the main user's ten 0x01 bytes and "SYS" can only come
            // from the new creation. The counter below likewise cannot be the planted 0x07 bytes.
            EXPECT_EQ(readBytes(d.work("DALMO.002")).substr(0, 13),
                      std::string(10, '\x01') + "SYS");
            EXPECT_EQ(t->controlRecord.updateCounter, 0);
        } else {
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_NE(t.boxes.shown()[0].prompt.find("varmistuksesta"), std::string::npos);
            EXPECT_EQ(platform::fileLength(d.work("DALMO.000")), 2 * 192);
            EXPECT_EQ(platform::fileLength(d.work("DALMO.002")), 2 * 356);
        }
        EXPECT_EQ(t->writeModeDepth, 0);
    }
}

// The set sorts the names, so two listings compare equal whatever order the folder gives them in.
// It shows files made or removed, not changed contents.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Till 01 keeps its store record in the shared data folder, where anyone can damage its till id:
// the id names the till's lock and day marker there and is stamped into the journal.
TEST(PrepareDataSetAtLogin, ADamagedTillIdInTheStoreRecordStopsTheStartBeforeAnyWrite) {
    struct Case {
        const char* name;
        std::string id;
        bool sound;
    };
    // The zero byte needs the explicit length 2, or the string would end before it. The ids with a
    // hexadecimal escape are split in two literals because the escape would otherwise take the
    // following "1" as one of its digits.
    const std::vector<Case> cases = {
        {"control byte", std::string("0\x01"), false},
        {"zero byte", std::string("0\0", 2), false},
        {"path separator", "0/", false},
        {"DEL",
         "\x7F"
         "1",
         false},
        {"byte the code page leaves unused",
         "\x81"
         "1",
         false},
        {"a sign the window never takes", "<1", false},
        {"blank", "  ", false},
        {"the first till", "01", true},
        {"a letter and a digit", "A1", true},
        {"one digit", "7 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChosenDataSet d;
        TestTill& t = d.t;
        // A first login makes a sound data set to damage. Its files are closed before the test
        // rewrites DALMO.000 underneath them.
        ASSERT_TRUE(prepareDataSetAtLogin(*t));
        t->files.closeAll();
        // Record 2 of DALMO.000 holds the till id in its bytes 2 and 3.
        std::string system = readBytes(d.work("DALMO.000"));
        // Record 2 starts at byte 192 and the id two bytes into it, so bytes 194 and 195 are
        // replaced. Every id in the table is two bytes long, which keeps the file's length and the
        // later records in place.
        system.replace(192 + 2, 2, c.id);
        writeBytes(d.work("DALMO.000"), system);
        // Both snapshots are taken after the id is planted, so the only differences they can show
        // are those the second login makes.
        const testing_support::DataSetBefore before(t->workFolder);
        const std::set<std::string> names = namesIn(t->workFolder);
        const std::size_t boxes = t.boxes.shown().size();

        EXPECT_EQ(prepareDataSetAtLogin(*t), c.sound);
        EXPECT_EQ(t->writeModeDepth, 0);
        if (c.sound) {
            EXPECT_EQ(t.boxes.shown().size(), boxes);
            EXPECT_EQ(t->storeRecord.tillId.view(), c.id);
            // The id goes into the file name with its blank: "7 " gives "DALMO.7 @".
            EXPECT_TRUE(platform::fileExists(d.work("DALMO." + c.id + "@")));
            continue;
        }
        ASSERT_EQ(t.boxes.shown().size(), boxes + 1);
        const ui::ShownBox& box = t.boxes.shown().back();
        EXPECT_EQ(box.title, " VIRHETILANNE");
        EXPECT_NE(box.prompt.find("Kassan tunnus on vioittunut"), std::string::npos);
        EXPECT_NE(box.prompt.find(d.work("DALMO.000")), std::string::npos);
        EXPECT_EQ(before.wrongAfter({}), "");
        // No new name means that no day marker or lock file was made under the damaged id.
        EXPECT_EQ(namesIn(t->workFolder), names);
        // The login has read the damaged id into memory by then and must blank it again, so that
        // nothing later names a file by it.
        EXPECT_TRUE(t->storeRecord.tillId.isBlank());
    }
}

}  // namespace
}  // namespace core
