#include "goodsin/supplier_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/key_register.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/data_set_soundness.h"
#include "tests/support/party_data_set.h"
#include "tests/support/party_import_lines.h"
#include "tests/support/party_window_stub.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

using namespace platform::literals;
using testing_support::partyImportLine;
using testing_support::readBytes;
using testing_support::writeBytes;

// A data set with the header keys, the stored supplier "S1" (group "VANHA", address "OSOITE",
// notes "MUISTIO", discount 4) and the party fields of both windows.
class SupplierImport : public testing::Test {
  protected:
    void SetUp() override {
        t->app = &t.app;
        sale();
        goods();
        testing_support::openPartyDataSet(t);
        importFile(
            partyImportLine({"VANHA", "S1", "OSOITE", "", "", "", "MUISTIO", "", "", "", "4"}, 12));
        sale().code.setText("ASIAKAS");
    }
    testing_support::SalePartyStub& sale() { return t.app.form<testing_support::SalePartyStub>(); }
    testing_support::GoodsPartyStub& goods() {
        return t.app.form<testing_support::GoodsPartyStub>();
    }
    void importFile(const std::string& content) {
        writeBytes(t->dataFolder + kSupplierImportFile, content);
        t->currentModule = '0';
        importSuppliers(*t);
    }
    customers::KeyInfoRecord stored(const std::string& code) {
        EXPECT_GT(core::findKeyIndexPosition(*t, "H" + code), 0) << code;
        return core::readRecord<customers::KeyInfoRecord>(t->files.at(core::kKeyInfoSlot),
                                                          t->keyProbe.recordNumber)
            .value_or(customers::KeyInfoRecord{});
    }

    testing_support::TestTill t;
};

TEST_F(SupplierImport, ANewSupplierIsCreatedAndAnExistingOneMadePassive) {
    importFile(partyImportLine({"TUKUT", "S2", "TUKKU OY", "PL 1"}, 13) +
               partyImportLine(
                   {"VANHA", "S1", "OSOITE", "", "", "", "MUISTIO", "", "", "", "4", "", "P"}, 13));
    const customers::KeyInfoRecord fresh = stored("S2");
    EXPECT_EQ(fresh.infoText.trimmed(), "TUKKU OY\r\nPL 1");
    EXPECT_EQ(core::keyName(*t, fresh.groupRecordNumber), "TUKUT");
    EXPECT_EQ(t->keyProbe.passiveFlag.view(), "0");
    stored("S1");
    EXPECT_EQ(t->keyProbe.passiveFlag.view(), "1");
    EXPECT_FALSE(platform::fileExists(t->dataFolder + kSupplierImportFile));
    EXPECT_TRUE(platform::fileExists(t->dataFolder + kSupplierImportDoneFile));
    // The supplier side from the first line on: the sale window's customer is left alone.
    EXPECT_EQ(sale().code.text(), "ASIAKAS");
    EXPECT_EQ(core::findKeyIndexPosition(*t, "AS2") > 0, false);
    // The passive box keeps the last line's flag; the rest is emptied.
    EXPECT_EQ(goods().passive.value(), ui::kChecked);
    EXPECT_EQ(goods().code.text(), "");
    EXPECT_EQ(goods().texts[0].text(), "");
    EXPECT_EQ(t->currentModule, ' ');
    EXPECT_EQ(t.app.form<core::ProgressWindow>().caption(),
              " Toimittajatietojen päivitys tiedostosta \"toi-tie.txt\""_w);
}

// A line whose field holds a byte no text holds (a control byte, one Windows-1252 leaves
// unused) is refused and named by its number and field; the supplier stays as stored, and the
// other lines go in.
TEST_F(SupplierImport, ALineWithAFieldThatIsNoTextIsRefusedAndNamed) {
    importFile(partyImportLine({"TUKUT", "S2", "TUKKU OY"}, 13) +
               partyImportLine({"VANHA", "S1", std::string("OS\xFF\xFF\xFF\x7F\0", 7)}, 13) +
               partyImportLine({"TUKUT", "S3", "HALPA\x81"}, 13));
    EXPECT_EQ(stored("S2").infoText.trimmed(), "TUKKU OY");
    EXPECT_EQ(stored("S1").infoText.trimmed(), "OSOITE");
    EXPECT_LE(core::findKeyIndexPosition(*t, "HS3"), 0);
    EXPECT_SOUND_DATA_SET(t->dataFolder);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& told = t.boxes.shown()[0].prompt;
    EXPECT_EQ(told,
              "Näitä tiedoston toi-tie.txt rivejä ei tuotu, koska niiden luku ei mahdu kenttäänsä "
              "tai niissä on merkki, joka ei ole tekstiä:\r\n"
              "rivi 2 (kenttä 3): merkki, joka ei ole tekstiä\r\n"
              "rivi 3 (kenttä 3): merkki, joka ei ole tekstiä"_w);
}

// A line of 12 or 13 fields replaces everything, empty fields too; any other line only what it
// fills, the rest as the supplier has it stored, never as the line before left the window.
TEST_F(SupplierImport, OnlyAWholeLineClearsWhatItLeavesEmpty) {
    const struct {
        const char* name;
        std::size_t count;
        std::vector<std::string> fields;
        const char* address;
        const char* notes;
        const char* group;
        float discount;
    } cases[] = {
        {"13 fields, all empty", 13, {"", "S1"}, "", "", "*", 0},
        {"11 fields, all empty", 11, {"", "S1"}, "OSOITE", "MUISTIO", "VANHA", 4},
        {"11 fields, a new address", 11, {"", "S1", "UUSI"}, "UUSI", "MUISTIO", "VANHA", 4},
        {"14 fields, a new group", 14, {"UUDET", "S1"}, "OSOITE", "MUISTIO", "UUDET", 4},
        {"a decimal comma",
         11,
         {"", "S1", "", "", "", "", "", "", "", "", "2,5"},
         "OSOITE",
         "MUISTIO",
         "VANHA",
         2.5f},
        {"only the first comma",
         11,
         {"", "S1", "", "", "", "", "", "", "", "", "1,2,3"},
         "OSOITE",
         "MUISTIO",
         "VANHA",
         1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        importFile(
            partyImportLine({"VANHA", "S1", "OSOITE", "", "", "", "MUISTIO", "", "", "", "4"}, 12));
        // The line before fills the window with another supplier's values.
        importFile(partyImportLine({"MUUT", "S9", "MUU", "", "", "", "MUU", "", "", "", "9"}, 13) +
                   partyImportLine(c.fields, c.count));
        const customers::KeyInfoRecord info = stored("S1");
        EXPECT_EQ(info.infoText.trimmed(), c.address);
        EXPECT_EQ(info.notesText.trimmed(), c.notes);
        EXPECT_EQ(core::keyName(*t, info.groupRecordNumber), c.group);
        EXPECT_FLOAT_EQ(info.discountPercent, c.discount);
    }
    // A new supplier of a short line starts empty.
    importFile(partyImportLine({"MUUT", "S9", "MUU", "", "", "", "MUU", "", "", "", "9"}, 13) +
               partyImportLine({"", "S3"}, 2));
    EXPECT_EQ(stored("S3").infoText.trimmed(), "");
    EXPECT_FLOAT_EQ(stored("S3").discountPercent, 0);
}

TEST_F(SupplierImport, AnOldCopyThatCannotGoKeepsTheFileWhereItIs) {
    std::filesystem::remove(t->dataFolder + kSupplierImportDoneFile);
    core::makeDirectoryQuietly(t->dataFolder + kSupplierImportDoneFile);
    importFile(partyImportLine({"", "S7"}, 2));
    EXPECT_LT(core::findKeyIndexPosition(*t, "HS7"), 0);
    EXPECT_TRUE(platform::fileExists(t->dataFolder + kSupplierImportFile));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("toi-tie.old"), std::string::npos);
}

}  // namespace
}  // namespace goodsin
