/*
 * Drives the report pick list through the real search and report windows with simulated keys,
 * after checking the row text by itself. Each window test writes its own small catalogue, then
 * calls open with a script that runs while the list is modal; what the script leaves in the report
 * window is checked after the list has closed. A definition's report number equals its first
 * record, so the number of the last loaded report tells which row was taken.
 */
#include "reports/report_pick_list_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_definition_record.h"
#include "reports/report_pick_list.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace reports {
namespace {

using search::reportPickList;
using search::searchWindow;

struct Definition {
    const char* category;
    const char* name;
};

class ReportPickListTest : public ::testing::Test {
  protected:
    // The caption "Kuitti" is a marker: closing the list must leave it as it is, which the
    // browsing test checks at its end.
    void SetUp() override {
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        reports().show();
        reports().piFrame.setCaption("Kuitti");
        t->currentModule = '3';
    }

    reports::ReportWindow& reports() { return t.app.form<reports::ReportWindow>(*t); }
    ui::ListBox& list() { return searchWindow(*t).haey; }

    // DALMO.rpt of the program folder: each definition a pair of records from record `first` on;
    // the records before it are blank pairs.
    // The definitions take one date ("2") or a period ("1").
    void writeCatalogue(const std::vector<Definition>& definitions, int32_t first = 1,
                        const char* dateMode = "1") {
        platform::File file = platform::File::open(
            t->programFolder + reports::kReportCatalogueName, platform::Access::ReadWrite,
            platform::Share::DenyAll, platform::Create::IfMissing);
        // A shorter catalogue written later in the same test must leave no definitions behind from
        // the longer one; an empty list of definitions gives an empty file.
        file.truncate(0);
        int32_t record = 1;
        // To keep the records in pairs, first must be odd: 1001 puts 1000 blank records, or 500
        // pairs, in front.
        for (; record < first; ++record)
            core::writeRecord(file, record, reports::ReportDefinitionRecord{});
        for (const Definition& d : definitions) {
            reports::ReportDefinitionRecord definition;
            definition.category = d.category;
            definition.reportName = d.name;
            definition.dateMode = dateMode;
            // The number tells which definition a load took.
            definition.reportNumber = static_cast<int16_t>(record);
            // Each definition takes two records, its own and a blank second one, so four
            // definitions from record 1 on start at 1, 3, 5 and 7.
            core::writeRecord(file, record++, definition);
            core::writeRecord(file, record++, reports::ReportDefinitionRecord{});
        }
    }

    // The report name field opens the list; the script runs while it is shown.
    void open(const std::function<void()>& script) {
        // The search kind, name and number start out filled, so that a test finding them empty
        // afterwards shows that they were cleared.
        t->search.searchKind = "L";
        reports().akoodi3.setText("X");
        reports().setChosenReportRecord("1");
        // The script is registered first because fillReportPickList does not return until the list
        // has closed.
        t.driver.whenModal("cfhae", script);
        reports::fillReportPickList(*t);
        // However the script ends the list, the window must be hidden, the rows gone and the
        // search kind cleared.
        EXPECT_FALSE(searchWindow(*t).visible());
        EXPECT_EQ(list().listCount(), 0);
        EXPECT_EQ(t->search.searchKind, "");
    }

    // The number of the report loaded last.
    const std::string& loaded() { return t->reportEngine.reportInfo[3]; }

    testing_support::TestTill t;
};

// The heading keeps a blank before the name, however long the category: "MYYNTITILASTO" does
// not run into it.
TEST(ReportPickRow, IsHeadingABlankNameFourBlanksAndTheThreeDigitNumber) {
    struct Case {
        const char* heading;
        const char* name;
        int32_t firstRecord;
        const char* row;
    };
    // The third case meets two limits at once: a category of 14 characters loses its last one, and
    // record 1001 makes the row 49 characters long instead of 48. Its name fills all 27
    // characters.
    for (const Case& c : {
             Case{"MYYNTI", "PAIVAN MYYNTI", 7, "MYYNTI        PAIVAN MYYNTI                  007"},
             Case{"MYYNTITILASTO", "TUOTTEITTAIN", 1,
                  "MYYNTITILASTO TUOTTEITTAIN                   001"},
             Case{"MYYNTITILASTOT", "ASIAKASRYHMITTAIN MYYNTI JA", 1001,
                  "MYYNTITILASTO ASIAKASRYHMITTAIN MYYNTI JA    1001"},
             Case{"", "SALDOT", 5, "              SALDOT                         005"},
         }) {
        const std::string row = reports::reportPickRow(c.heading, c.name, c.firstRecord);
        EXPECT_EQ(row, c.row);
        // The name comes back with its trailing blanks, not trimmed.
        EXPECT_EQ(reports::reportNameOfPickRow(row), core::padRight(c.name, 27));
    }
}

TEST_F(ReportPickListTest, BrowsingLoadsEachReportAndEnterGoesOnToTheDateField) {
    // The date mode decides which box Enter goes on to: "2" leads to pvmin(4), "1" to pvmin(0).
    for (const bool singleDate : {false, true}) {
        SCOPED_TRACE(singleDate);
        writeCatalogue({{"MYYNTI TUOTTEITTAIN", "PAIVAN MYYNTI"},
                        {"MYYNTI TUOTTEITTAIN", "KUUKAUDEN MYYNTI"},
                        {"VARASTO", "SALDOT"},
                        {"MYYNTI TUOTTEITTAIN", "VUODEN MYYNTI"}},
                       1, singleDate ? "2" : "1");
        std::vector<std::string> loads;
        open([&] {
            // The list already has the focus when the script starts, so the first report is loaded
            // before any key is pressed.
            loads.push_back(loaded());
            EXPECT_EQ(list().list(0), "MYYNTI TUOTTE PAIVAN MYYNTI                  001");
            // A heading repeats only after another one came between.
            EXPECT_EQ(list().list(1).substr(0, 13), std::string(13, ' '));
            EXPECT_EQ(list().list(2).substr(0, 13), "VARASTO      ");
            EXPECT_EQ(list().list(3).substr(0, 13), "MYYNTI TUOTTE");
            EXPECT_EQ(list().listIndex(), 0);
            EXPECT_EQ(reports().akoodi3.text(), "PAIVAN MYYNTI              ");
            // "V" begins the category VARASTO. Had the letter moved the current row, the two Down
            // presses would not load records 3 and 5 in turn.
            t.driver.typeText("V");
            for (int down = 0; down < 2; ++down) {
                t.driver.pressKey(ui::kKeyDown);
                loads.push_back(loaded());
            }
            EXPECT_EQ(reports().akoodi3.text(), "SALDOT                     ");
            EXPECT_EQ(reports().chosenReportRecord(), "005");
            t.driver.pressKey(ui::kKeyReturn);
        });
        // The focus loaded the first report, Down each report in turn, and Enter kept the chosen
        // one.
        loads.push_back(loaded());
        // The second "5" is read after Enter, which loads the current report once more before the
        // list closes.
        EXPECT_EQ(loads, (std::vector<std::string>{"1", "3", "5", "5"}));
        ui::TextBox& dates = singleDate ? reports().pvmin[4] : reports().pvmin[0];
        // On the way here the name field may get the focus back. Its handler returns at once while
        // the pick is pending; otherwise it would empty and disable the date boxes.
        EXPECT_EQ(t.driver.focusedName(), singleDate ? "pvmin(4)" : "pvmin(0)");
        EXPECT_EQ(dates.tabIndex(), 0);
        EXPECT_EQ(reports().chosenReportRecord(), "005");
        // While it has the focus the name field is white on black with its arrow shown, so these
        // checks prove that closing the list brought back the normal looks.
        EXPECT_EQ(reports().akoodi3.backColor(), ui::kWhite);
        EXPECT_EQ(reports().akoodi3.foreColor(), ui::kBlack);
        EXPECT_FALSE(reports().Nuoli[15].visible());
        EXPECT_EQ(reports().Nuoli[15].caption(), ">");
        EXPECT_EQ(reports().piFrame.caption(), "Kuitti");
        EXPECT_FALSE(searchWindow(*t).browsingList());
    }
}

TEST_F(ReportPickListTest, EscOrAnEmptyListLeavesTheReportNameEmpty) {
    writeCatalogue({{"VARASTO", "SALDOT"}});
    struct Case {
        bool empty;
        int key;
    };
    // The empty cases come last because they overwrite the catalogue and nothing writes SALDOT
    // back.
    for (const Case c :
         {Case{false, ui::kKeyEscape}, Case{true, ui::kKeyEscape}, Case{true, ui::kKeyReturn}}) {
        SCOPED_TRACE(std::to_string(c.empty) + " " + std::to_string(c.key));
        if (c.empty) writeCatalogue({});
        // Any place but 0 will do here, so that the 0 expected below shows the name field was
        // moved to the front.
        reports().akoodi3.setTabIndex(3);
        open([&] {
            // With no rows the preview returns early and the name field still holds the "X" from
            // open, so only a filled list has a name to check.
            if (!c.empty) {
                EXPECT_EQ(reports().akoodi3.text(), "SALDOT                     ");
            }
            // Enter on an empty list finds no current row and empties the name and number, just as
            // Esc does.
            t.driver.pressKey(c.key);
        });
        EXPECT_EQ(reports().akoodi3.text(), "");
        EXPECT_EQ(reports().chosenReportRecord(), "");
        EXPECT_EQ(reports().akoodi3.tabIndex(), 0);
    }
}

TEST_F(ReportPickListTest, ADefinitionBeyondRecord999IsLoadedByItsWholeNumber) {
    writeCatalogue({{"VARASTO", "SALDOT"}}, 1001);
    open([&] {
        // The last row is used, so the test does not depend on how many rows the blank pairs
        // before it produce.
        t.driver.pressKey(ui::kKeyEnd);
        const std::string last = list().list(list().listCount() - 1);
        // Offset 14 is where the name starts, after 13 characters of heading and a blank.
        EXPECT_EQ(last.substr(14, 6), "SALDOT");
        EXPECT_TRUE(last.ends_with("1001"));
        EXPECT_EQ(reports().chosenReportRecord(), "1001");
        EXPECT_EQ(loaded(), "1001");
        // Cleared so that the "1001" expected after closing can only come from the load made by
        // the double click, not from the browsing before it.
        t->reportEngine.reportInfo[3].clear();
        t.driver.doubleClickItem(list(), list().listCount() - 1);
    });
    EXPECT_EQ(loaded(), "1001");
    EXPECT_EQ(reports().chosenReportRecord(), "1001");
}

}  // namespace
}  // namespace reports
