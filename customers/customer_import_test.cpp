#include "customers/customer_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/party_data_set.h"
#include "tests/support/party_import_lines.h"
#include "tests/support/party_window_stub.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace customers {
namespace {

using namespace platform::literals;
using testing_support::partyImportLine;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;

// A data set with the header keys and the sale window's customer fields, into whose data folder
// a test drops "asi-tie.txt".
class CustomerImport : public testing::Test {
  protected:
    void SetUp() override {
        t->app = &t.app;
        t->signIn.sellerCode = "ABC";
        testing_support::openPartyDataSet(t);
        sale().code.setText("ENNEN");
    }
    testing_support::SalePartyStub& sale() { return t.app.form<testing_support::SalePartyStub>(); }
    void importFile(const std::string& content,
                    int linesPerBracket = core::kImportLinesPerBracket) {
        writeBytes(t->dataFolder + kCustomerImportFile, content);
        importCustomers(*t, linesPerBracket);
    }
    bool exists(const std::string& code) { return core::findKeyIndexPosition(*t, "A" + code) > 0; }
    KeyInfoRecord stored(const std::string& code) {
        EXPECT_TRUE(exists(code)) << code;
        return core::readRecord<KeyInfoRecord>(t->files.at(core::kKeyInfoSlot),
                                               t->keyProbe.recordNumber)
            .value_or(KeyInfoRecord{});
    }
    int changeRecords() {
        int n = 0;
        for (const auto& r : recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004")))
            n += r.type() == core::LogRecordType::KeyEvent && r.lineNumber.view() == "001";
        return n;
    }

    testing_support::TestTill t;
};

TEST_F(CustomerImport, EachLineIsStoredAsItsFieldsSay) {
    // "K1" is stored with a discount of 5 before each case.
    const struct {
        const char* name;
        std::string line;
        const char* code;
        const char* address;
        const char* notes;
        float discount;
        const char* group;
        bool passive;
    } cases[] = {
        {"whole line",
         partyImportLine(
             {"KANTA", "K1", "NIMI", "KATU 1", "", "HKI", "H1", "H2", "", "", "12,5", "", "P"}, 13),
         "K1", "NIMI\r\nKATU 1\r\nHKI", "H1\r\nH2", 12.5f, "KANTA", true},
        {"blanks inside a field and an empty first line",
         partyImportLine({"KANTA", "K2", "", "A  B", "", "", "", "", "", "", "150"}, 11), "K2",
         "\r\nA\r\nB", "", 150, "KANTA", false},
        {"lower-case p",
         partyImportLine({"", "K3", "N", "", "", "", "", "", "", "", "1", "", "p"}, 13), "K3", "N",
         "", 1, "*", false},
        {"12 fields with an empty discount", partyImportLine({"C", "K1", "N"}, 12), "K1", "N", "",
         0, "C", false},
        {"a short line keeps the stored discount", partyImportLine({"C", "K1", "N"}, 3), "K1", "N",
         "", 5, "C", false},
        {"a short line of a new customer", partyImportLine({"C", "K4"}, 2), "K4", "", "", 0, "C",
         false},
        {"more than 20 fields: the first 20",
         partyImportLine({"C", "K4", "N", "", "", "", "", "", "", "", "3", "", "P"}, 25), "K4", "N",
         "", 3, "C", true},
        {"a lower-case code as it stands", partyImportLine({"C", "k6"}, 2), "k6", "", "", 0, "C",
         false},
        {"no TAB after the last field", "C\tK7\tNIMI\r\n", "K7", "NIMI", "", 0, "C", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        importFile(partyImportLine({"C", "K1", "ALKU", "", "", "", "", "", "", "", "5"}, 12));
        // The discount of the line before never passes to the next customer.
        importFile(partyImportLine({"C", "X9", "", "", "", "", "", "", "", "", "77"}, 12) + c.line);
        const KeyInfoRecord info = stored(c.code);
        EXPECT_EQ(info.infoText.trimmed(), c.address);
        EXPECT_EQ(info.notesText.trimmed(), c.notes);
        EXPECT_FLOAT_EQ(info.discountPercent, c.discount);
        EXPECT_EQ(core::keyName(*t, info.groupRecordNumber), c.group);
        ASSERT_TRUE(exists(c.code));
        EXPECT_EQ(t->keyProbe.passiveFlag.view(), c.passive ? "1" : "0");
    }
    EXPECT_FALSE(exists("K6"));
}

// A discount no party can have (twenty digits, below zero), or a field holding a byte no text
// holds (a control byte, one Windows-1252 leaves unused), refuses its line, which the user is
// told by its number and its code or field; the other lines are stored.
TEST_F(CustomerImport, ALineWithADiscountBeyondItsFieldIsRefusedAndNamed) {
    importFile(
        partyImportLine({"C", "K1", "ENSIN", "", "", "", "", "", "", "", "5"}, 12) +
        partyImportLine({"C", "K2", "", "", "", "", "", "", "", "", "12345678901234567890"}, 12) +
        partyImportLine({"C", "K3", "", "", "", "", "", "", "", "", "-5"}, 12) +
        partyImportLine({"C", "K4", "VIIMEINEN", "", "", "", "", "", "", "", "999,99"}, 12) +
        partyImportLine({"C", std::string("K5\0\0", 4), "NOLLAT"}, 12) +
        partyImportLine({"C", "K6", "", "", "", "", "", std::string("\xFF\xFF\xFF\x7F")}, 12) +
        partyImportLine({"C", "K7", "NIMI\x9d"}, 12));
    EXPECT_TRUE(exists("K1"));
    EXPECT_TRUE(exists("K4"));
    EXPECT_FLOAT_EQ(stored("K4").discountPercent, 999.99f);
    for (const char* refused : {"K2", "K3", "K5", "K6", "K7"})
        EXPECT_FALSE(exists(refused)) << refused;
    EXPECT_SOUND_DATA_SET(t->dataFolder);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& told = t.boxes.shown()[0].prompt;
    EXPECT_TRUE(
        told.starts_with("Näitä tiedoston asi-tie.txt rivejä ei tuotu, koska niiden luku "
                         "ei mahdu kenttäänsä tai niissä on merkki, joka ei ole "
                         "tekstiä:\r\n"_w))
        << told;
    EXPECT_NE(told.find("rivi 2 (K2): alennusprosentti"), std::string::npos) << told;
    EXPECT_NE(told.find("rivi 3 (K3): alennusprosentti"), std::string::npos) << told;
    for (const char* named : {"rivi 5 (kenttä 2)", "rivi 6 (kenttä 8)", "rivi 7 (kenttä 3)"}) {
        EXPECT_NE(told.find(platform::w(named) + ": merkki, joka ei ole tekstiä"_w),
                  std::string::npos)
            << named << "\n"
            << told;
    }
    EXPECT_EQ(t.boxes.shown()[0].title, " HUOMAUTUS");
}

// The header is every line up to the last empty, blank or TAB-led line that a customer line
// follows; such lines after the last customer line are skipped alone.
TEST_F(CustomerImport, TheHeaderEndsAtTheLastSeparatorBeforeACustomerLine) {
    // Each case its own codes: "a" and "b" followed by the case's number.
    const struct {
        const char* name;
        const char* shape;  // a, b: customer lines; e: empty; s: blanks; t: TAB-led; n: no code
        std::vector<char> taken;
        std::vector<char> skipped;
    } cases[] = {
        {"a TAB-led header", "tab", {'a', 'b'}, {}},
        {"an empty last line", "abe", {'a', 'b'}, {}},
        {"blank and TAB-led lines at the end", "ast", {'a'}, {}},
        {"a separator mid-file", "aeb", {'b'}, {'a'}},
        {"a separator mid-file after a header", "taeb", {'b'}, {'a'}},
        {"a line without a code", "nb", {'b'}, {}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string suffix = std::to_string(++number);
        std::string file;
        for (const char* p = c.shape; *p != 0; ++p) {
            switch (*p) {
                case 'e':
                    file += "\r\n";
                    break;
                case 's':
                    file += "   \r\n";
                    break;
                case 't':
                    file += "\tkoodi\tnimi\r\n";
                    break;
                case 'n':
                    file += partyImportLine({"C", "", "NIMI"}, 3);
                    break;
                default:
                    file += partyImportLine({"C", std::string(1, *p) + suffix}, 2);
            }
        }
        importFile(file);
        for (const char code : c.taken) EXPECT_TRUE(exists(code + suffix)) << code;
        for (const char code : c.skipped) EXPECT_FALSE(exists(code + suffix)) << code;
        EXPECT_FALSE(platform::fileExists(t->dataFolder + kCustomerImportFile));
        EXPECT_EQ(readBytes(t->dataFolder + kCustomerImportDoneFile), file);
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

TEST_F(CustomerImport, TheProgressWindowFollowsTheLinesAndTheFieldsAreLeftEmpty) {
    auto& cdsal = t.app.form<core::ProgressWindow>();
    sale().passive.setValue(ui::kChecked);
    importFile(partyImportLine({"C", "A1", "NIMI", "", "", "", "", "", "", "", "4", "", "P"}, 13) +
               partyImportLine({"C", "B2"}, 2) + "\r\n");
    EXPECT_EQ(cdsal.caption(), " Asiakastietojen päivitys tiedostosta \"asi-tie.txt\""_w);
    EXPECT_EQ(cdsal.bar.max(), 3);
    EXPECT_EQ(cdsal.bar.value(), 3);
    EXPECT_FALSE(cdsal.visible());
    for (const ui::TextBox* field :
         {&sale().code, &sale().texts[0], &sale().texts[1], &sale().group[10], &sale().group[11]})
        EXPECT_EQ(field->text(), "");
    EXPECT_EQ(sale().passive.value(), ui::kUnchecked);
    EXPECT_EQ(t->currentModule, ' ');
}

TEST_F(CustomerImport, WithoutTheFileNothingHappens) {
    writeBytes(t->dataFolder + kCustomerImportDoneFile, "vanha");
    importCustomers(*t);
    EXPECT_EQ(readBytes(t->dataFolder + kCustomerImportDoneFile), "vanha");
    EXPECT_EQ(sale().code.text(), "ENNEN");
    EXPECT_FALSE(t.app.form<core::ProgressWindow>().visible());
}

TEST_F(CustomerImport, AnEmptyFileIsRenamedAndAFileOfNothingStorableNamed) {
    writeBytes(t->dataFolder + kCustomerImportDoneFile, "vanha");
    importFile("");
    EXPECT_EQ(t.app.form<core::ProgressWindow>().bar.max(), 1);
    EXPECT_EQ(readBytes(t->dataFolder + kCustomerImportDoneFile), "");
    EXPECT_TRUE(t.boxes.shown().empty());

    // Named once for the whole file, though its lines went in two brackets.
    importFile("ASIAKKAAT\r\n\r\n", 1);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    // The whole box in the program's own text, byte for byte.
    EXPECT_EQ(t.boxes.shown()[0].prompt,
              "Tiedostosta asi-tie.txt ei tallennettu yht\xE4\xE4n rivi\xE4. Asiakastietoja ei "
              "p\xE4ivitetty.");
    EXPECT_EQ(readBytes(t->dataFolder + kCustomerImportDoneFile), "ASIAKKAAT\r\n\r\n");
}

TEST_F(CustomerImport, AFileThatCannotTakeItsNewNameIsNamedAndNothingIsStored) {
    core::makeDirectoryQuietly(t->dataFolder + kCustomerImportDoneFile);
    importFile(partyImportLine({"C", "A1"}, 2));
    EXPECT_FALSE(exists("A1"));
    EXPECT_TRUE(platform::fileExists(t->dataFolder + kCustomerImportFile));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("asi-tie.old"), std::string::npos);
}

TEST_F(CustomerImport, ASecondImportOfTheSameFileWritesNoChangeRecord) {
    const std::string file =
        partyImportLine({"C", "A1", "NIMI", "", "", "", "MUISTIO", "", "", "", "2,5"}, 12) +
        partyImportLine({"C", "B2", "", "", "", "", "", "", "", "", ""}, 12);
    importFile(file);
    const int before = changeRecords();
    importFile(file);
    EXPECT_EQ(changeRecords(), before);
    importFile(partyImportLine({"C", "A1", "UUSI NIMI"}, 12));
    EXPECT_EQ(changeRecords(), before + 1);
}

// Cut short at every write, killed or torn: the next start and login take the file on from its
// last committed bracket (two lines to each) and end with the register and "asi-tie.old" byte for
// byte as an uncut import leaves them. The lines stored before the cut count: the lines after it,
// none of which can be stored, bring no notice.
TEST_F(CustomerImport, AnImportCutAnywhereEndsAsAnUncutOneAtTheNextLogin) {
    constexpr int kLinesPerBracket = 2;
    writeBytes(t->dataFolder + kCustomerImportFile,
               "ASIAKKAAT\r\n\r\n" +
                   partyImportLine({"C", "A1", "NIMI 1", "", "", "", "", "", "", "", "4"}, 12) +
                   partyImportLine({"C", "A2", "NIMI 2"}, 3) + partyImportLine({"C", "", "X"}, 3) +
                   partyImportLine({"C", "", "Y"}, 3));
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            importCustomers(*t, kLinesPerBracket);
        },
        [&] {
            const bool quiet = testing_support::freshStartIsQuiet(t);
            importCustomers(*t, kLinesPerBracket);
            const bool told = !t.boxes.shown().empty();
            t.boxes.clear();
            t->files.closeAll();
            return quiet && !told && !platform::fileExists(t->dataFolder + kCustomerImportFile) &&
                   !platform::fileExists(t->dataFolder + "asi-tie.kes");
        },
        [](const std::string& name) {
            return testing_support::isDataSetFile(name) || name.starts_with("asi-tie.");
        });
    EXPECT_GT(table.points, 20);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

// A file its program still holds cannot be read: it is named in a box and stays where it is for
// the next login, which takes it.
TEST_F(CustomerImport, AFileThatCannotBeReadStaysForTheNextLogin) {
    const std::string file = partyImportLine({"C", "L1"}, 2);
    writeBytes(t->dataFolder + kCustomerImportFile, file);
    {
        const platform::File held =
            platform::File::open(t->dataFolder + kCustomerImportFile, platform::Access::ReadWrite,
                                 platform::Share::DenyAll);
        importCustomers(*t);
    }
    EXPECT_FALSE(exists("L1"));
    EXPECT_EQ(readBytes(t->dataFolder + kCustomerImportFile), file);
    EXPECT_FALSE(platform::fileExists(t->dataFolder + kCustomerImportDoneFile));
    EXPECT_EQ(t.boxes.shown().size(), 1u);
    importCustomers(*t);
    EXPECT_TRUE(exists("L1"));
    EXPECT_EQ(readBytes(t->dataFolder + kCustomerImportDoneFile), file);
}

// A progress file whose taken part is not what the file now begins with (left by a run over
// another file of the same name and length) is not followed, nor is the file taken from its start
// again, which could double lines already taken: the file is named and kept, with its progress.
TEST_F(CustomerImport, AProgressLeftForAnotherFileIsToldAndTheFileKept) {
    const std::string file = partyImportLine({"C", "P1"}, 2) + partyImportLine({"C", "P2"}, 2);
    const std::string progress =
        std::to_string(file.size()) + "\r\n" + std::string(32, '0') + "\r\n1\r\n1\r\n";
    writeBytes(t->dataFolder + "asi-tie.kes", progress);
    importFile(file);
    EXPECT_FALSE(exists("P1"));
    EXPECT_FALSE(exists("P2"));
    EXPECT_EQ(readBytes(t->dataFolder + kCustomerImportFile), file);
    EXPECT_EQ(readBytes(t->dataFolder + "asi-tie.kes"), progress);
    EXPECT_FALSE(platform::fileExists(t->dataFolder + kCustomerImportDoneFile));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find(t->dataFolder + kCustomerImportFile),
              std::string::npos)
        << t.boxes.shown()[0].prompt;
}

// Another till wanting to write between two brackets of a long file gets the writer lock there:
// its change is stored while the file is still being taken, no box asks anyone to wait, and the
// import goes on over it.
TEST_F(CustomerImport, AnotherTillWritesBetweenTwoBracketsOfTheImport) {
    testing_support::TestTill other(t, "02");
    std::vector<std::string> storedWhenOtherWrote;
    sale().code.onChange = [&] {
        if (sale().code.text() != "K2") return;
        // Line 2 ends the first bracket; the work runs once it has committed.
        core::runAfterCommit(*t, [&](core::Till&) {
            core::WriteModeScope bracket(*other);
            core::findOrCreateKeyRecord(*other, "AMUU");
            bracket.commit();
            for (const char* code : {"K1", "K2", "K3", "K4"})
                if (core::findKeyIndexPosition(*other, std::string("A") + code) > 0)
                    storedWhenOtherWrote.push_back(code);
        });
    };
    std::string file;
    for (const char* code : {"K1", "K2", "K3", "K4"}) file += partyImportLine({"C", code}, 2);
    const testing_support::DataSetBefore before(t->dataFolder);
    const int32_t keys = core::recordCount(t->files.at(core::kKeySlot), core::KeyRecord::kSize);
    const int32_t journal = core::logRecordCount(*t);
    importFile(file, 2);

    EXPECT_EQ(storedWhenOtherWrote, (std::vector<std::string>{"K1", "K2"}));
    for (const char* code : {"K1", "K2", "K3", "K4", "MUU"}) EXPECT_TRUE(exists(code)) << code;
    EXPECT_EQ(readBytes(t->dataFolder + kCustomerImportDoneFile), file);
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_TRUE(other.boxes.shown().empty());
    // The five new keys with their information records and their creations.
    using testing_support::MayChange;
    EXPECT_EQ(before.wrongAfter(
                  {MayChange::from("DALMO.005", keys + 1), MayChange::from("DALMO.014", keys + 1),
                   MayChange::from("DALMO.006", core::findKeyIndexPosition(*t, "AK1")),
                   MayChange::from("DALMO.004", journal + 1), MayChange::record("DALMO.000", 1),
                   MayChange::whole("DALMO.01H"), MayChange::whole("DALMO.02H"),
                   MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
}

}  // namespace
}  // namespace customers
