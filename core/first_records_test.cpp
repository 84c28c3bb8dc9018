#include "core/first_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/login_initialisation.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

using FolderBytes = std::map<std::string, std::string>;

// A shop's data set as a fresh start leaves it, in the layout of a first run: till 01 in the data
// set folder it chose, which is its work folder and its data folder at once. The first login made
// the data set and its header keys, and the main user's password change left an earlier version.
class FirstRecords : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::installShippedTables(t->programFolder);
        t->workFolder = t->dataFolder = t.folder->subfolder("DATASET");
        ASSERT_TRUE(prepareDataSetAtLogin(*t));
        manageDataFiles(*t, 0);
        ensureHeaderKeys(*t, 9);
        t->files.closeAll();
        writeBytes(file("DALMO.003"), readBytes(file("DALMO.002")).substr(0, 356));
        sound = folderBytes();
        t.boxes.clear();
    }

    std::string file(const std::string& name) { return t->workFolder + name; }
    FolderBytes folderBytes() {
        FolderBytes bytes;
        for (const std::string& name : platform::listFolder(t->workFolder, "*"))
            bytes[name] = readBytes(file(name));
        return bytes;
    }
    // What a waiter for the writer lock once wrote at the start of the file it waited on.
    void writeCounter(const std::string& name, const std::string& digits) {
        std::string bytes = sound.at(name);
        bytes.replace(0, digits.size(), digits);
        writeBytes(file(name), bytes);
    }
    void restore() {
        for (const auto& [name, bytes] : sound) writeBytes(file(name), bytes);
        t.boxes.clear();
    }
    // The login refused with one box naming exactly these files, and nothing of the folder
    // changed.
    void expectRefusedNaming(const std::vector<std::string>& names) {
        const FolderBytes before = folderBytes();
        EXPECT_FALSE(prepareDataSetAtLogin(*t));
        EXPECT_EQ(folderBytes(), before);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const ui::ShownBox& box = t.boxes.shown().front();
        EXPECT_EQ(box.title, " VIRHETILANNE");
        EXPECT_EQ(box.style, ui::kOkOnly + ui::kIconStop);
        for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004",
                                 "DALMO.005", "DALMO.006", "DALMO.014"}) {
            const bool named =
                box.prompt.find(std::string("\n") + name + ": ") != std::string::npos;
            EXPECT_EQ(named, std::find(names.begin(), names.end(), name) != names.end()) << name;
        }
    }

    TestTill t{"01"};
    FolderBytes sound;
};

TEST_F(FirstRecords, ASoundDataSetLetsTheLoginGoOnAndSaysNothing) {
    EXPECT_TRUE(prepareDataSetAtLogin(*t));
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_TRUE(findFirstRecordDamage(t->dataFolder).empty());
}

// The ring of the writer lock's queue counts from "000" to "255"; from "100" on the first digit
// falls on a journal record's type letter.
TEST_F(FirstRecords, ALockCounterWrittenAtTheStartOfAnyDataFileIsNamedAndNothingIsWritten) {
    for (const char* name : {"DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004", "DALMO.005",
                             "DALMO.006", "DALMO.014"}) {
        for (const char* digits : {"001", "003", "040", "099", "100", "101", "199", "200", "255"}) {
            SCOPED_TRACE(std::string(name) + " " + digits);
            writeCounter(name, digits);
            expectRefusedNaming({name});
            restore();
        }
    }
}

TEST_F(FirstRecords, TheMessageSaysWhichFileWhatWasFoundAndWhatToDo) {
    writeCounter("DALMO.002", "003");
    EXPECT_FALSE(prepareDataSetAtLogin(*t));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown().front().prompt,
              "Tietokannan tiedoston ensimmäinen tietue on vioittunut kansiossa "_w +
                  t->dataFolder +
                  ":\nDALMO.002: ensimmäisen tietueen pitää olla pääkäyttäjän tai muun käyttäjän "
                  "(avain alkaa kymmenellä merkillä <01>), mutta sen avain on "
                  "\"003<01><01><01><01><01><01><01>SYS\".\nKirjautuminen keskeytetään, eikä "
                  "tietokantaan kirjoiteta mitään.\nSulje muut kassat ja ota yhteys tukeen: "
                  "tietue korjataan, tai tiedosto palautetaan varmistuksesta, jos sen jälkeen ei "
                  "ole tallennettu mitään."_w);
    restore();

    writeCounter("DALMO.004", "004");
    writeCounter("DALMO.005", "012");
    EXPECT_FALSE(prepareDataSetAtLogin(*t));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& prompt = t.boxes.shown().front().prompt;
    EXPECT_EQ(prompt.rfind("Tietokannan tiedostojen ensimmäiset tietueet ovat vioittuneet "_w, 0),
              0u);
    EXPECT_NE(prompt.find("\nDALMO.004: ensimmäisen tapahtuman (laji \"0\") tositenumeron pitää "
                          "olla \"000000\" ja rivinumeron \"000\", mutta ne ovat \"040000\" ja "
                          "\"000\".\n"_w),
              std::string::npos);
    // "012" and the record number's last byte, 0, read as a little-endian number.
    const int32_t number = '0' + ('1' << 8) + ('2' << 16);
    EXPECT_NE(prompt.find("\nDALMO.005: ensimmäisen hakusanan oman numeron pitää olla 1, mutta se "
                          "on "_w +
                          std::to_string(number) + ".\n"),
              std::string::npos);
}

// Bytes other than the counter's: whatever stands in a first record where the layout fixes it.
TEST_F(FirstRecords, OtherBytesInAFirstRecordAreNamedToo) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::string bytes;
        std::string finding;
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        // Text over the control record's time of the last change: a number far below a day.
        {"DALMO.000",
         0,
         "00300000",
         "ohjaustietueen viimeisimmän muutoksen aika ei ole"_w,
         {"DALMO.000"}},
        {"DALMO.000", 52, std::string(8, '\xFF'), "laskurien muutoksen aika ei ole", {"DALMO.000"}},
        {"DALMO.001",
         10,
         "\x01",
         "ensimmäisen hakemistorivin pitää olla käyttäjän"_w,
         {"DALMO.001"}},
        {"DALMO.004", 0, "X", "ensimmäisen tapahtuman laji \"X\" ei ole"_w, {"DALMO.004"}},
        {"DALMO.004", 7, "001", "mutta ne ovat \"000000\" ja \"001\"", {"DALMO.004"}},
        // The sorted copy no longer holds what it points at.
        {"DALMO.005", 4, "?", "alussa ei ole hakusanan lajikirjainta", {"DALMO.005", "DALMO.006"}},
        // The sorted copy's first record sent to the key register's second key.
        {"DALMO.006",
         0,
         std::string("\x02\0\0\0", 4),
         "ensimmäinen hakusana \"**\" viittaa tiedoston DALMO.005 tietueeseen 2, jossa on "
         "hakusana \"A*\""_w,
         {"DALMO.006"}},
        {"DALMO.014", 200, "ME=14", "tyhjän hakusanan \"**\" tiedot"_w, {"DALMO.014"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.offset));
        std::string bytes = sound.at(c.name);
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        writeBytes(file(c.name), bytes);
        expectRefusedNaming(c.named);
        EXPECT_NE(t.boxes.shown().front().prompt.find(c.finding), std::string::npos)
            << t.boxes.shown().front().prompt;
        restore();
    }
}

// A file that held no record when the counter was written over its start is left with the three
// digits alone.
TEST_F(FirstRecords, AFileShorterThanOneRecordIsNamed) {
    writeBytes(file("DALMO.003"), "001");
    expectRefusedNaming({"DALMO.003"});
    EXPECT_NE(t.boxes.shown().front().prompt.find(
                  "DALMO.003: tiedostossa on vain 3 tavua, ei yhtään kokonaista tietuetta "
                  "(tietue on 356 tavua): \"001\"."_w),
              std::string::npos);
}

// Earlier versions are products' as well as persons': digits over a product's code read as
// another code, and only a key mixing both kinds is damage there.
TEST_F(FirstRecords, AnEarlierProductVersionIsNoPersonToBe) {
    std::string version = sound.at("DALMO.003");
    version.replace(0, 13, "4006381333931");
    writeBytes(file("DALMO.003"), version);
    EXPECT_TRUE(prepareDataSetAtLogin(*t));
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A till whose data folder is another till's folder checks that folder, before writing its day
// marker there.
TEST_F(FirstRecords, ATillOfTheShopChecksTheSharedDataFolder) {
    TestTill other{"02"};
    other->workFolder = other.folder->subfolder("KASSA02");
    testing_support::installShippedTables(other->programFolder);
    other->dataFolder = other->workFolder;
    ASSERT_TRUE(prepareDataSetAtLogin(*other));
    // Till 02's own records point to the shop's data set.
    other->storeRecord.tillId = "02";
    other->storeRecord.dataPath = t->dataFolder;
    manageDataFiles(*other, 0);
    enterWriteMode(*other);
    writeRecord(other->files.at(kSystemSlot), 2, other->storeRecord);
    leaveWriteMode(*other);
    other->files.closeAll();
    other.boxes.clear();

    writeCounter("DALMO.004", "100");
    const FolderBytes before = folderBytes();
    EXPECT_FALSE(prepareDataSetAtLogin(*other));
    EXPECT_EQ(other->dataFolder, t->dataFolder);
    EXPECT_EQ(folderBytes(), before);
    ASSERT_EQ(other.boxes.shown().size(), 1u);
    EXPECT_NE(other.boxes.shown().front().prompt.find(t->dataFolder + ":\nDALMO.004: "),
              std::string::npos);
}

}  // namespace
}  // namespace core
