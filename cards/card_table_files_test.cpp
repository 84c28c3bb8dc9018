/*
 * Checks the way of the card tables from file to till and back, by comparing the bytes that
 * saveCardTable leaves in a temporary data folder. A test either loads a table from a written file
 * or fills it by hand, then saves it. The later tests let two tills share the folder, cut a save
 * off midway and make single file changes fail, to show that the file holds the old table or the
 * new one whole. A load must come before a line is added, as the save writes what the till holds
 * at that moment.
 */
#include "cards/card_table_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cards/bank_name.h"
#include "cards/card_window.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/system_records.h"
#include "core/till.h"
#include "platform/file.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

using testing_support::cardRangeLine;
using testing_support::cardTermsLine;
using testing_support::padded;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// The prefixes sort as text, 4 before 4571 before 9246, and the expected files below rely on that
// order.
const std::string kBankRange =
    cardRangeLine("9246", "LIIKEPANKIN PANKKIKORTTI", "1", true, true, "10");
const std::string kCreditRange =
    cardRangeLine("4", "KANSAINVALINEN LUOTTOKORTTI", "3", false, false, "", "", "LK");
const std::string kLongerRange =
    cardRangeLine("4571", "VISA ELECTRON, PANKKI", "3", false, true, "", "", "LK");

class CardTableFiles : public testing::Test {
  protected:
    std::string path(const std::string& name) { return t->dataFolder + name; }
    // The card tables by the numbers of the menu window's lists that once held them.
    core::CardTableLines& list(core::Till& till, int n) {
        // The cast works because the numbers are the values of CardTable: 2 gives the terms, 3 the
        // bank codes.
        return cardTableLines(till, static_cast<CardTable>(n));
    }
    // Fills the till's table without a file; lines held before are dropped.
    void setList(core::Till& till, int n, const std::vector<std::string>& items) {
        list(till, n).clear();
        for (const std::string& item : items) list(till, n).add(item);
    }
    void loadRanges(TestTill& till) { till.app.form<CardWindow>(*till).lue009(*till); }

    TestTill t;
};

TEST_F(CardTableFiles, LinesTheLoadingSkipsVanishAtTheNextRewrite) {
    const std::string first = cardTermsLine("9246", '1', "  ", "A");
    const std::string second = cardTermsLine("9246", '1', "  ", "B");
    // Both full lines have the same 11-column key, prefix and usage digit, so only one can stay:
    // the A line, although it stands second. EHDOT is no terms line.
    writeBytes(path("DALMO.011"), second + "\r\n" + first + "\r\nEHDOT\r\n");
    core::fillLookupLists(*t);
    ASSERT_TRUE(saveCardTable(*t, CardTable::terms));
    EXPECT_EQ(readBytes(path("DALMO.011")), first + "\r\n");

    // The ranges stand in the file with 9246 before 4; the rewrite brings them out in key order,
    // without the line that begins with a blank and without KORTIT.
    writeBytes(path("DALMO.009"),
               " 123 alkaa tyhjalla\r\n" + kBankRange + "\r\nKORTIT\r\n" + kCreditRange + "\r\n");
    loadRanges(t);
    ASSERT_TRUE(saveCardTable(*t, CardTable::ranges));
    EXPECT_EQ(readBytes(path("DALMO.009")), kCreditRange + "\r\n" + kBankRange + "\r\n");
}

TEST_F(CardTableFiles, EachTableIsWrittenFromItsListInListOrder) {
    setList(*t, 3,
            {padded("10: Liikepankki", 29), padded(" 1: Alkaa tyhjalla", 29),
             padded("AX: Korttiyhtio", 29)});
    // A blank code is written here: the check of the first character in cardTableText applies to
    // the bank codes alone.
    setList(*t, 4, {"  :1" + std::string(68, '1'), "AX:3" + std::string(68, '3')});
    ASSERT_TRUE(saveCardTable(*t, CardTable::bankCodes));
    ASSERT_TRUE(saveCardTable(*t, CardTable::connectionTerms));
    EXPECT_EQ(readBytes(path("DALMO.008")),
              padded("10: Liikepankki", 29) + "\r\n" + padded("AX: Korttiyhtio", 29) + "\r\n");
    EXPECT_EQ(readBytes(path("DALMO.010")),
              "  :1" + std::string(68, '1') + "\r\nAX:3" + std::string(68, '3') + "\r\n");
    // The item the file leaves out stays listed until the next load.
    EXPECT_EQ(list(*t, 3).size(), 3U);

    // An empty list leaves an empty table, which refuses cards otherwise than a missing one.
    setList(*t, 1, {});
    ASSERT_TRUE(saveCardTable(*t, CardTable::ranges));
    EXPECT_TRUE(platform::fileExists(path("DALMO.009")));
    EXPECT_EQ(readBytes(path("DALMO.009")), "");
}

TEST_F(CardTableFiles, AnElevenCharacterIndustryCodeSurvivesReloadAndRewrite) {
    const std::string terms = cardTermsLine("9246", '1', "  ", "12345678901");
    ASSERT_EQ(terms.size(), 79U);
    writeBytes(path("DALMO.011"), terms + "\r\n");
    // Without its 11 key columns the terms line leaves 68; behind the four of "  :1" they make the
    // 72 columns of a connection line.
    writeBytes(path("DALMO.010"), "  :1" + terms.substr(11) + "\r\n");
    core::fillLookupLists(*t);
    ASSERT_TRUE(saveCardTable(*t, CardTable::terms));
    ASSERT_TRUE(saveCardTable(*t, CardTable::connectionTerms));
    // Loading again from the rewritten files shows a column lost on the way in as well as on the
    // way out.
    core::fillLookupLists(*t);
    EXPECT_EQ(list(*t, 2)[0], terms);
    EXPECT_EQ(readBytes(path("DALMO.011")), terms + "\r\n");
    EXPECT_EQ(readBytes(path("DALMO.010")), "  :1" + terms.substr(11) + "\r\n");
}

TEST_F(CardTableFiles, ABankNameIsFoundByItsCodeInItsRow) {
    writeBytes(path("DALMO.008"), "KK: Korttikeskus\r\n10: Liikepankki\r\nAX: Korttiyhtio\r\n");
    core::fillLookupLists(*t);
    struct Case {
        const char* code;
        const char* name;
        // The row in the sorted table, not in the file: 10, AX, KK give 0, 1, 2. It is -1 when the
        // code is not found, as for "K", which must not match KK by its first letter.
        int selected;
    };
    const Case cases[] = {
        {"KK", "Korttikeskus", 2},
        {"10", "Liikepankki", 0},
        {"AX", "Korttiyhtio", 1},
        {"ZZ", "", -1},
        {"  ", "", -1},
        {"", "", -1},
        {"K", "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookUpBankName(*t, c.code), c.name) << c.code;
        const std::optional<std::size_t> row = list(*t, 3).find(c.code, 2);
        EXPECT_EQ(row ? static_cast<int>(*row) : -1, c.selected) << c.code;
    }
}

TEST_F(CardTableFiles, TheLastTillToSaveATableWins) {
    TestTill other(t, "02");
    writeBytes(path("DALMO.009"), kBankRange + "\r\n");
    loadRanges(t);
    // Both tills load before either saves, so neither sees the line the other adds.
    loadRanges(other);
    list(*t, 1).add(kCreditRange);
    list(*other, 1).add(kLongerRange);
    ASSERT_TRUE(saveCardTable(*t, CardTable::ranges));
    EXPECT_EQ(readBytes(path("DALMO.009")), kCreditRange + "\r\n" + kBankRange + "\r\n");
    // The second till writes its own lines whole, so the range 4 just saved by the first is gone
    // from the file and 4571 stands in its place.
    ASSERT_TRUE(saveCardTable(*other, CardTable::ranges));
    EXPECT_EQ(readBytes(path("DALMO.009")), kLongerRange + "\r\n" + kBankRange + "\r\n");
    loadRanges(t);
    EXPECT_EQ(list(*t, 1).size(), 2U);
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(CardTableFiles, AKilledSaveLeavesTheOldTableOrTheNewWholeForEveryReader) {
    const std::string oldTable = kCreditRange + "\r\n" + kBankRange + "\r\n";
    const std::string newTable =
        kCreditRange + "\r\n" + kLongerRange + "\r\n" + kBankRange + "\r\n";
    writeBytes(path("DALMO.009"), oldTable);
    loadRanges(t);
    list(*t, 1).add(kLongerRange);
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] { saveCardTable(*t, CardTable::ranges); },
        [&] {
            // A till checking a card before the dead one is rolled back reads the table whole.
            const std::string seen = readBytes(path("DALMO.009"));
            // Compared before the two calls below, which could put the table right and hide a
            // half-written one.
            EXPECT_TRUE(seen == oldTable || seen == newTable) << seen.size();
            core::manageDataFiles(*t, 0);
            core::checkDatabaseAtStart(*t);
            return t.boxes.shown().empty();
        },
        [](const std::string& name) { return name != "DALMO.UND"; });
    // Guards against a run that passes because hardly any change was cut off.
    EXPECT_GT(table.points, 2);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

TEST_F(CardTableFiles, AFailedSaveKeepsTheOldTableAndSaysSo) {
    const std::string oldTable = cardTermsLine("9246", '1', "  ") + "\r\n";
    writeBytes(path("DALMO.011"), oldTable);
    core::fillLookupLists(*t);
    list(*t, 2).add(cardTermsLine("9248", '1', "  "));
    const auto before = testing_support::folderBytes(t.folder->path());
    int failures = 0;
    // Each round makes a later file change fail. The loop has no upper limit: it ends once the
    // number lies beyond the last change of a save, which then succeeds.
    for (int change = 1;; ++change) {
        SCOPED_TRACE(change);
        t.boxes.clear();
        bool saved = false;
        {
            // The inner block ends the failing before the checks, so that their own file work is
            // not hit.
            testing_support::FailingChange failing(change);
            saved = saveCardTable(*t, CardTable::terms);
        }
        core::manageDataFiles(*t, 0);
        if (saved) break;
        ++failures;
        EXPECT_EQ(readBytes(path("DALMO.011")), oldTable);
        EXPECT_FALSE(platform::fileExists(path("DALMO.011~")));
        ASSERT_EQ(t.boxes.shown().size(), 1U);
        // Only the start is compared, since the error's own text follows it.
        EXPECT_TRUE(t.boxes.shown()[0].prompt.starts_with(
            "Korttitaulukkoa DALMO.011 ei voitu tallentaa, vanha taulukko on ennallaan."))
            << t.boxes.shown()[0].prompt;
        // The next start finds nothing to repair.
        t.boxes.clear();
        core::checkDatabaseAtStart(*t);
        EXPECT_TRUE(t.boxes.shown().empty());
        t->files.closeAll();
        // Each round must start from the same files. The added 9248 line needs no restoring,
        // because a failed saveCardTable leaves the till's table alone.
        testing_support::restoreFolder(t.folder->path(), before);
    }
    // At least one round must have failed, or the checks in the loop never ran.
    EXPECT_GT(failures, 0);
    EXPECT_EQ(readBytes(path("DALMO.011")), oldTable + cardTermsLine("9248", '1', "  ") + "\r\n");
}

}  // namespace
}  // namespace cards
