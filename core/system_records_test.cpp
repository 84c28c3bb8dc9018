/*
 * Checks the card table lists and the refresh of the shared settings against files written into a
 * test till's folders. The list tests write small card files, fill the lists and compare the
 * items. The refresh tests play a second till that rewrites the shared folder, then tell by marks
 * in the records, the page load count and the first card term what was reloaded and what was left
 * alone.
 */
#include "core/system_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/settings_pages.h"
#include "core/till.h"
#include "tests/support/added_violations.h"
#include "tests/support/record_bytes.h"
#include "tests/support/system_records.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::markedSystemRecords;
using testing_support::marksOf;
using testing_support::padded;
using testing_support::RecordMarks;
using testing_support::TestTill;
using testing_support::writeBytes;
using testing_support::writeSystemRecords;

// The settings window as far as the core sees it: it counts its page loads.
class SettingsPagesDouble : public ui::Form {
  public:
    explicit SettingsPagesDouble(ui::Application& app) : Form(app, "kassa2") {}
    // Reached through the reloadSettingsPages hook that SetUp installs, so the count tells how
    // often a refresh got as far as the settings pages.
    void luesivut(Till& till) {
        ++loads;
        setShopHeaders(till);
    }
    int loads = 0;
};

std::vector<std::string> items(const CardTableLines& table) {
    return table.lines();
}

class LookupLists : public testing::Test {
  protected:
    std::string file(const std::string& name) { return t->dataFolder + name; }
    // The card tables by the numbers of the menu window's lists that once held them.
    CardTableLines& list(int n) {
        // Any number but 2 and 3 gives the connection terms; the tests use 4 for them.
        CardTables& tables = t->cardTables;
        return n == 2 ? tables.terms : n == 3 ? tables.bankCodes : tables.connectionTerms;
    }

    TestTill t;
};

// The survivor of a shared key is decided by the table's order, not the file's: the line with
// "first" stands later in the file but sorts before "second". The C line differs in the eleventh
// character, the last of the key, and so stays. The long line has 91 characters and loses 12.
TEST_F(LookupLists, CardTermsKeepOneItemPerCardPrefixAndUsageCutTo79) {
    const std::string longLine = "4000000000A" + std::string(80, 'x');
    writeBytes(file("DALMO.011"),
               "5000000000B second of its key\r\n"
               "5000000000B first of its key\r\n" +
                   longLine +
                   "\r\n"
                   "# a comment line\r\n"
                   "5000000000C other usage\n");
    fillLookupLists(*t);
    EXPECT_EQ(items(list(2)), (std::vector<std::string>{
                                  longLine.substr(0, 79),
                                  padded("5000000000B first of its key", 79),
                                  padded("5000000000C other usage", 79),
                              }));
}

TEST_F(LookupLists, BankCodesAndConnectionTermsAreTheLinesWithAColonThird) {
    // The lines stand in reverse order to show that the table sorts them. "Otsikko" has no colon
    // in third place and is dropped.
    writeBytes(file("DALMO.008"),
               "02: Toinen pankki, nimi pitka ja leikattu\r\n01: Pankki\r\nOtsikko\r\n");
    // This line has 79 characters, of which 72 stay: the first four and 68 nines. In "1:x" the
    // colon comes second, so that line is dropped.
    writeBytes(file("DALMO.010"), "01:1" + std::string(75, '9') + "\r\n1:x\r\n");
    fillLookupLists(*t);
    EXPECT_EQ(items(list(3)), (std::vector<std::string>{padded("01: Pankki", 29),
                                                        "02: Toinen pankki, nimi pitka"}));
    ASSERT_EQ(list(4).size(), 1U);
    EXPECT_EQ(list(4)[0], "01:1" + std::string(68, '9'));
}

TEST_F(LookupLists, MissingFilesLeaveTheListsEmpty) {
    // An old item in each list shows that the lists are cleared even when there is no file to fill
    // them from.
    for (int n : {2, 3, 4}) list(n).add("0 vanha");
    fillLookupLists(*t);
    for (int n : {2, 3, 4}) EXPECT_EQ(list(n).size(), 0U) << n;
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A till whose data folder holds the shared DALMO.000 and card terms; its own folder is the work
// folder.
class RefreshSystemRecords : public testing::Test {
  protected:
    // The work and data folders differ, so records 4 and 5 are read only because "02" is a number
    // above 0.
    void SetUp() override {
        t.hooks.reloadSettingsPages = [this](Till& till) { pages.luesivut(till); };
        t->workFolder = t.folder->subfolder("OMA");
        t->dataFolder = t.folder->subfolder("YHTEINEN");
        writeSystemRecords(t->dataFolder, markedSystemRecords("01", "", "YHT"));
        writeBytes(t->dataFolder + "DALMO.011", "1000000000A ehdot\r\n");
        t->storeRecord.tillId = "02";
        manageDataFiles(*t, 0);
    }
    RecordMarks marks() {
        return marksOf(t->controlRecord, t->storeRecord, t->receiptSettings, t->bankSettings,
                       t->invoiceSettings);
    }
    // Another till saves its settings: the marked records change on disk and the change time is
    // stamped.
    void otherTillSaves(const std::string& mark, double when) {
        auto records = markedSystemRecords("01", "", mark);
        records.control.settingsChangedTime = when;
        writeSystemRecords(t->dataFolder, records);
        // The first digit changes from 1 to 2, which lets a test see whether the card terms were
        // read again.
        writeBytes(t->dataFolder + "DALMO.011", "2000000000A ehdot\r\n");
    }

    TestTill t{"02"};
    SettingsPagesDouble& pages = t.app.form<SettingsPagesDouble>();
};

TEST_F(RefreshSystemRecords, ReloadsOnlyWhenAnotherTillSavedSettingsSinceTheLastLoad) {
    refreshSystemRecords(*t);
    // The marks stand in the order of records 1 to 5. The second and third stay blank because a
    // refresh never reads the store record or the receipt settings.
    EXPECT_EQ(marks(), (RecordMarks{"YHT", "", "", "YHT", "YHT"}));
    EXPECT_EQ(t->settingsLoadedTime, t.clock->now());
    EXPECT_EQ(pages.loads, 1);
    EXPECT_EQ(t->cardTables.terms.size(), 1U);
    EXPECT_EQ(t->writeModeDepth, 0);

    // Saved before the last load: record 1 is read, nothing else is touched.
    otherTillSaves("VAN", t->settingsLoadedTime);
    t.clock->advanceMs(60'000);
    refreshSystemRecords(*t);
    EXPECT_EQ(marks(), (RecordMarks{"VAN", "", "", "YHT", "YHT"}));
    EXPECT_EQ(pages.loads, 1);
    EXPECT_EQ(t->cardTables.terms[0].substr(0, 1), "1");

    // Saved after it: everything shared is reloaded, and only read.
    otherTillSaves("UUS", t.clock->now());
    const testing_support::DataSetBefore before(t->dataFolder);
    t.clock->advanceMs(60'000);
    refreshSystemRecords(*t);
    EXPECT_EQ(before.wrongAfter({}), "");
    EXPECT_EQ(marks(), (RecordMarks{"UUS", "", "", "UUS", "UUS"}));
    EXPECT_EQ(pages.loads, 2);
    EXPECT_EQ(t->cardTables.terms[0].substr(0, 1), "2");
    EXPECT_EQ(t->shopHeader1, "");
}

TEST_F(RefreshSystemRecords, BankAndInvoiceSettingsComeFromAnotherFolderOnlyForANumberedTill) {
    struct Case {
        const char* tillId;
        bool ownFolder;
        bool read;
    };
    // The own-folder case must come last: it sets workFolder to the data folder and nothing sets
    // it back, so a case after it would read the records whatever its till id. "00" fails by its
    // value and "A1" by having no leading number.
    for (const Case& c : {Case{"02", false, true}, Case{"00", false, false},
                          Case{"A1", false, false}, Case{"00", true, true}}) {
        SCOPED_TRACE(c.tillId);
        t->storeRecord.tillId = c.tillId;
        if (c.ownFolder) t->workFolder = t->dataFolder;
        // Each round puts the till's own marks back, so that a value kept can be told from one
        // read in the round before.
        t->bankSettings.merchantId = "OMA";
        t->invoiceSettings.phone = "OMA";
        // Zero means never loaded and forces a reload. Without it, the load time of the previous
        // round could end the refresh after record 1.
        t->settingsLoadedTime = 0;
        refreshSystemRecords(*t);
        EXPECT_EQ(t->bankSettings.merchantId.trimmed(), c.read ? "YHT" : "OMA");
        EXPECT_EQ(t->invoiceSettings.phone.trimmed(), c.read ? "YHT" : "OMA");
        EXPECT_EQ(t->controlRecord.currencyName.trimmed(), "YHT");
    }
}

}  // namespace
}  // namespace core
