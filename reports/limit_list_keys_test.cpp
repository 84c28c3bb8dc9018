/*
 * Checks how marks in the limit list are toggled by keys and handed back to the window that opened
 * the list. The fixture fills the rows by hand, opens the list for the report or benefit window
 * according to currentModule, and runs a script of key presses while the list is modal. Each test
 * then compares the selection left in the opening window's state.
 */
#include "search/limit_list_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/limit_marks.h"
#include "core/main_window.h"
#include "customers/benefit_window.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "search/search_window.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace search {
namespace {

// A product row "TABC", a supplier row "H000042" and a seller row, as the filling writes them.
const std::string kProduct = "  ABC           " + std::string(24, ' ') + "  TABC          ";
const std::string kSupplier = "  " + std::string(34, ' ') + "     " + "      H000042";
const std::string kSeller =
    "  ABC " + std::string(25, ' ') + std::string(10, ' ') + "M" + std::string(10, '\x01') + "ABC";

// The mark stands at both ends of a row, so the key's 14 characters end one place before the last.
std::string row(char mark, const std::string& body) {
    return mark + body + mark;
}

class LimitListKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::mainWindow(*t).show();
        t.app.form<reports::ReportWindow>(*t).show();
        t->currentModule = '3';
    }

    // The rows are filled, the list opened from limit box 1, and the script typed into it.
    void browse(const std::vector<std::string>& rows, const std::function<void()>& script) {
        SearchWindow& window = searchWindow(*t);
        for (const std::string& text : rows) window.haex.addItem(text);
        window.servedLimitBox = 1;
        // As the module's window opens the list.
        if (t->currentModule == '4') {
            window.openedFrom(t.app.form<customers::BenefitWindow>(*t).limitListCaller(*t));
        } else {
            window.openedFrom(t.app.form<reports::ReportWindow>(*t).limitListCaller());
        }
        window.haex.setVisible(true);
        window.haex.setListIndex(0);
        t.driver.whenModal("cfhae", script);
        window.showModal();
    }

    testing_support::TestTill t;
};

TEST(LimitRowKey, IsTheFourteenCharactersBeforeTheLastTrimmed) {
    EXPECT_EQ(core::limitRowKey(row(' ', kProduct)), "TABC");
    EXPECT_EQ(core::limitRowKey(row(' ', kSupplier)), "H000042");
    EXPECT_EQ(core::limitRowKey(row(' ', kSeller)), "M" + std::string(10, '\x01') + "ABC");
}

TEST_F(LimitListKeysTest, TogglingKeysMarkTheCurrentRowAndEscTakesTheMarks) {
    // KEEP has no row in the list, so it shows that taking the marks leaves keys alone that were
    // not on view.
    t->reportEngine.limitSelection = {"H000042", "KEEP"};
    browse({row(' ', kProduct), row('X', kSupplier), row(' ', kSeller)}, [&] {
        EXPECT_TRUE(searchWindow(*t).browsingList());
        EXPECT_EQ(t->lastFieldHelp, 35);
        EXPECT_EQ(t.app.findForm("cfrap")->findControl("pvc", 1)->backColor(), ui::kBlack);
        // Space marks the product; a letter and Shift alone mark and unmark the seller.
        t.driver.pressKey(ui::kKeySpace);
        t.driver.pressKey(ui::kKeyDown);
        // Unmarks the supplier, whose row began with an X because its key was already chosen.
        t.driver.pressKey(ui::kKeyF1);
        t.driver.pressKey(ui::kKeyDown);
        t.driver.typeText("a");
        // Takes back the mark the letter just set, so the seller ends unmarked.
        t.driver.pressKey(ui::kKeyShift);
        // Movement keys and a single click change no mark.
        t.driver.pressKey(ui::kKeyUp);
        t.driver.clickItem(searchWindow(*t).haex, 2);
        EXPECT_EQ(searchWindow(*t).haex.list(2), row(' ', kSeller));
        t.driver.pressKey(ui::kKeyEscape);
    });
    // TABC was marked and H000042 unmarked, while the seller was toggled twice and is absent.
    EXPECT_EQ(t->reportEngine.limitSelection.keys(), (std::vector<std::string>{"KEEP", "TABC"}));
    // The rows are gone after closing, which also lets browse fill the same window again.
    EXPECT_EQ(searchWindow(*t).haex.listCount(), 0);
}

TEST_F(LimitListKeysTest, EveryClosingKeyClosesAndTheCampaignWindowTakesTheMarksToo) {
    auto& benefits = t.app.form<customers::BenefitWindow>(*t);
    benefits.show();
    t->currentModule = '4';
    // Each value is a key that must close the list, except 0, which stands for a double click.
    for (const int key : {int{ui::kKeyReturn}, 60, 62, int{ui::kKeyLessGreater}, 0}) {
        SCOPED_TRACE(key);
        // Set anew on each round, since the round before left H000042 chosen.
        benefits.selection = {"TABC"};
        browse({row('X', kProduct), row(' ', kSupplier)}, [&] {
            EXPECT_EQ(t->lastFieldHelp, 131);
            // This letter key unmarks the product and the next one marks the supplier, so the
            // selection swaps from TABC to H000042 whichever way the list is closed.
            t.driver.pressKey(ui::kKeyA + 12);
            t.driver.pressKey(ui::kKeyDown);
            t.driver.pressKey(ui::kKeyA + 23);
            if (key == 0) {
                t.driver.doubleClickItem(searchWindow(*t).haex, 1);
            } else {
                t.driver.pressKey(key);
            }
        });
        EXPECT_EQ(benefits.selection, std::vector<std::string>{"H000042"});
        EXPECT_FALSE(searchWindow(*t).visible());
    }
}

}  // namespace
}  // namespace search
