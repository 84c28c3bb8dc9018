/*
 * Runs reports on a test till and compares the text they leave in DALMO.txt line by line, then
 * checks parts of a run by themselves: the choice of family by number, the row conditions and the
 * progress count. The helper run() fills the report info, runs the report, ends it through rapexit
 * and reads the text back. Window, run and checks share the fixture's one till, so settings,
 * ticked boxes and engine state carry over from case to case within a test.
 */
#include "reports/engine/report_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "customers/bonus_dialog.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/row_conditions.h"
#include "reports/report_pick_list.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/row_conditions_dialog.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/progress_watcher.h"
#include "tests/support/stand_in_calls.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using namespace platform::literals;

class ReportRunTest : public ::testing::Test {
  protected:
    ReportRunTest() {
        // Module switches are only noted in jobs, so a test can see that a run left for another
        // module without one being opened.
        t->switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        window().show();
        t->shopHeader1 = "KAUPPA";
        t->shopHeader2 = "KATU 1";
        // Dates 0 and 1 make the period of the header and date 4 the single date after PER; the
        // three differ, so a mix-up would show.
        window().pvmin[0].setText("01.05.2010");
        window().pvmin[1].setText("02.05.2010");
        window().pvmin[4].setText("03.05.2010");
        window().rapkuitti(*t);
    }

    bool remembered(int16_t number) {
        return platform::fileExists(t->workFolder + "rapo" + threeDigits(number) + ".ini");
    }

    ReportWindow& window() { return reportWindow(*t); }

    std::vector<std::string> run(int16_t number) {
        t->reports.reportInfo = {"OTSIKKO", core::padRight("RAPORTTI", 27), "",
                                 std::to_string(number), ""};
        runReport(*t);
        rapexit(*t, 1);
        return *core::readTextLines(*t, t->workFolder + "DALMO.txt");
    }

    testing_support::TestTill t;
    std::vector<int16_t> jobs;
};

TEST_F(ReportRunTest, HeaderLinesByNumberLimitsAndSettings) {
    const std::string printed =
        core::formatDateShort(t.clock->now()) + " " + core::formatTime(t.clock->now());
    // Both second lines bring the print time to offset 81: 39 + 24 for the period + 18 blanks, or
    // 39 + 15 for the single date + 27 blanks.
    const std::string period =
        core::padRight("KATU 1", 39) + " 01.05.2010 - 02.05.2010" + std::string(18, ' ') + printed;
    const std::string perDate =
        core::padRight("KATU 1", 39) + " PER 03.05.2010" + std::string(27, ' ') + printed;
    struct Case {
        int16_t number;
        int box;  // ticked limit box, -1 none
        const char* restriction;
        std::string word;
        std::string line2;
    };
    // A word of ten characters from offset 81 and the page field of seven make 98. The twelve
    // characters of RAJATTU 0102 push the page number past the cut, so that line ends in blanks,
    // while an empty word pulls the number forward. Number 69 keeps a blank second line whether a
    // box is ticked or not.
    for (const Case& c : {
             Case{26, -1, "", "KAIKISTA  ", period},
             Case{69, -1, "", "", ""},
             Case{1, -1, "", "PÄIVÄKIRJA"_w, period},
             Case{12, 1, "", "RAJAUKSIN ", perDate},
             Case{50, 1, "", "KÄYTÖSSÄ  "_w, perDate},
             Case{26, 1, "0102", "RAJATTU 0102", period},
             Case{69, 1, "", "RAJAUKSIN ", ""},
         }) {
        SCOPED_TRACE(c.number);
        t->registry.set("Asiakas", "RapoRajaus", c.restriction);
        for (int box = 0; box <= 9; ++box) window().pvc[box].setValue(box == c.box ? 1 : 0);
        window().pvc[0].setEnabled(true);
        const std::vector<std::string> text = run(c.number);
        ASSERT_GE(text.size(), 6u);
        EXPECT_EQ(text[0], core::padRight(core::padRight("KAUPPA", 39) + " " +
                                              core::padRight("RAPORTTI", 27) +
                                              std::string(14, ' ') + c.word + "      1",
                                          98));
        EXPECT_EQ(text[1], core::padRight(c.line2, 98));
        EXPECT_EQ(text[3], core::padRight("OTSIKKO", 98));
        EXPECT_EQ(text[4], std::string(98, '-'));
        // A ticked box: four blank lines, then its block of the limit summary.
        ASSERT_EQ(text.size(), c.box < 0 ? 6u : 13u);
        if (c.box >= 0) {
            EXPECT_EQ(text[9], std::string(98, ' '));
            EXPECT_EQ(text[10], core::padRight(" RAJAUKSENA ON SEURAAVAT ASIAKKAAT", 98));
        }
    }
}

TEST_F(ReportRunTest, SpecialHeadings) {
    t->registry.set("Asiakas", "Tuplahinnat", "Kyllä"_w);
    EXPECT_EQ(run(13)[3].substr(73), "  HINTA(1)       HINTA(2)");
    // These numbers print the rule at index 3, where report 26 has the line OTSIKKO, and a blank
    // line at 4.
    for (const int16_t number : {54, 57, 71, 72}) {
        const std::vector<std::string> text = run(number);
        EXPECT_EQ(text[3], std::string(98, '-')) << number;
        EXPECT_EQ(text[4], std::string(98, ' ')) << number;
    }
    // The title field starts at offset 40, after 39 characters of shop name and one blank.
    EXPECT_EQ(run(76)[0].substr(40, 20), "RAPORTTI 6.105    " + std::string(2, ' '));
    t.app.form<customers::BonusDialog>().setTag("7.5");
    EXPECT_EQ(run(83)[0].substr(40, 13), "RAPORTTI 7.5%");
    const std::vector<std::string> log = run(901);
    EXPECT_EQ(log[0].substr(40, 18), "NOUTOILMOITUSLOKI ");
    // 39 + 1 + 50 + the page field: the line is one column short of 98.
    EXPECT_EQ(log[0].substr(90), "      1 ");
    EXPECT_EQ(log[1].substr(44, 10), core::formatDateLong(t.clock->now()));
}

TEST_F(ReportRunTest, DispatchByNumber) {
    struct Case {
        int16_t number;
        ReportFamily family;
    };
    // A family of none is an answer and not a failure: number 26 still runs to its end below.
    for (const Case& c :
         {Case{1, ReportFamily::listing}, Case{901, ReportFamily::listing},
          Case{58, ReportFamily::settlementReprint}, Case{98, ReportFamily::settlementReprint},
          Case{2, ReportFamily::purchasesJournal}, Case{126, ReportFamily::inventoryJournal},
          Case{90, ReportFamily::orderBase}, Case{85, ReportFamily::productRegisterLists},
          Case{139, ReportFamily::aggregatedStatistics}, Case{127, ReportFamily::keyAggregation},
          Case{104, ReportFamily::productStatus}, Case{93, ReportFamily::sizeMatrix},
          Case{51, ReportFamily::paymentCardTables}, Case{26, ReportFamily::none},
          Case{107, ReportFamily::none}, Case{0, ReportFamily::none},
          Case{999, ReportFamily::none}}) {
        EXPECT_EQ(reportFamily(c.number), c.family) << c.number;
    }
    // The cash settlement reprints show themselves: no remembered limits, no limit summary.
    t->registry.set("Asiakas", "RapoMuisti", "1");
    // The same limits are in place for both runs, so the missing file after 58 comes from its
    // number: 26 leaves one.
    t->reports.limitSelection.add("A000001");
    run(58);
    EXPECT_FALSE(remembered(58));
    EXPECT_EQ(testing_support::callsFrom(*t, "runSpecialListing").back().detail, "58");
    run(26);
    EXPECT_TRUE(remembered(26));
    // A number that is no number is 0: the header alone, then the common end.
    t->reports.reportInfo[3] = "x";
    // Called directly, as run() would write a proper number over the x.
    runReport(*t);
    EXPECT_EQ(t->reportEngine.run.reportNumber, 0);
    EXPECT_TRUE(remembered(0));
}

TEST_F(ReportRunTest, TheCommonEndWritesTheLimitSummary) {
    window().setLimitBoxQuietly(1, 1);
    window().setLimitBoxQuietly(9, 1);
    t->reports.rowDetailMode = 1;
    t.app.form<RowConditionsDialog>(*t).kysytxt[kRowSearchText].setText("VASARA");
    // What the window showed last goes; the blocks of the ticked boxes come in its place.
    for (int row = 0; row < 3; ++row) window().raplista.addItem("RIVI " + std::to_string(row));
    // Six header lines, four blank lines and two blocks of three lines make the 16 lines expected
    // below; the RIVI rows are in none of them.
    const std::vector<std::string> text = run(26);
    const std::string dashes = " " + std::string(36, '-') + " ";
    std::vector<std::string> expected(4, "");
    for (const char* line :
         {" RAJAUKSENA ON SEURAAVAT ASIAKKAAT", dashes.c_str(), "",
          " RAJAUKSENA ON SEURAAVAT RIVITIEDOT", dashes.c_str(), " Hakuteksti:  VASARA"}) {
        expected.emplace_back(line);
    }
    for (std::string& line : expected) line = core::padRight(line, 98);
    ASSERT_EQ(text.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(text.begin() + 6, text.end()), expected);
}

TEST_F(ReportRunTest, RowConditions) {
    auto& engine = t->reportEngine;
    engine.journalProduct.code = "ABC";
    engine.journalProduct.unit = "KPL";
    engine.journalProduct.name = "Maito";
    engine.journalProduct.notes = "luomu";
    engine.run.lineText = "RIVI 42";
    engine.currentAggregate.netValue = platform::Currency::fromUnits(10);
    struct Case {
        int16_t number;
        const char* search;
        const char* minimum;
        const char* maximum;
        int16_t ticked;
        int16_t expected;
    };
    // Report 12 searches the product and 26 the row text, so RIVI fails for one and passes for the
    // other. The notes are upper-cased before the search, so LUOMU finds them and luomu does not.
    // A net value of 10 passes bounds equal to it, but fails a least of 10.01 or a most of 9.99.
    // With the box unticked, even a text found nowhere lets the row through.
    for (const Case& c : {Case{12, "LUOMU", "", "", 1, 1}, Case{12, "luomu", "", "", 1, 0},
                          Case{12, "Maito", "", "", 1, 1}, Case{12, "RIVI", "", "", 1, 0},
                          Case{26, "RIVI", "", "", 1, 1}, Case{26, "", "10", "10.00", 1, 1},
                          Case{26, "", "10.01", "", 1, 0}, Case{26, "", "", "9.99", 1, 0},
                          Case{26, "puuttuu", "", "", 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.search + " " + c.minimum);
        engine.run.reportNumber = c.number;
        engine.run.rowSearchText = c.search;
        engine.run.rowMinimumText = c.minimum;
        engine.run.rowMaximumText = c.maximum;
        engine.limitBoxStates[9] = c.ticked;
        // Raised again for each case, as the call can only clear it.
        engine.run.rowPrintFlag = 1;
        applyRowConditions(*t);
        EXPECT_EQ(engine.run.rowPrintFlag, c.expected);
    }
    EXPECT_EQ(rowHaystack(18), RowHaystack::party);
    EXPECT_EQ(rowHaystack(144), RowHaystack::product);
    // Never raises a row the family left out.
    engine.run.rowPrintFlag = 0;
    engine.run.rowSearchText = "RIVI";
    applyRowConditions(*t);
    EXPECT_EQ(engine.run.rowPrintFlag, 0);
}

TEST_F(ReportRunTest, ProgressLetsEventsThroughOnlyOnAPercentChangeAndSeesACancel) {
    int pumped = 0;
    testing_support::watchProgress(t, [&] { ++pumped; });
    auto& state = t->reportEngine.run;
    state.progressCount = 0;
    state.progressExpected = 1000000;
    // No percent has been shown yet, so 0 counts as a change too: 0 to 100 lets events through at
    // most 101 times.
    state.shownPercent = -1;
    for (int item = 0; item < 1000000; ++item) ASSERT_TRUE(advanceProgress(*t));
    EXPECT_LE(pumped, 101);
    EXPECT_EQ(window().PB.value(), 100);

    // A cancel seen at 40 percent: back to the limit view and the reports, no common end.
    t->reports.reportInfo = {"OTSIKKO", "RAPORTTI", "", "26", ""};
    window().pbframe.setVisible(true);
    state.progressCount = 0;
    state.shownPercent = -1;
    // The flag is raised while events are let through, so the very call that shows 40 percent can
    // see it.
    testing_support::watchProgress(t, [&] {
        if (window().PB.value() == 40) t->reports.reportCancelled = -1;
    });
    int done = 0;
    while (advanceProgress(*t)) ++done;
    // The percent is rounded: 395000 of 1000000 is 39.5 and shows as 40. That call returns false
    // and is not counted, which leaves 394999.
    EXPECT_EQ(done, 395000 - 1);
    EXPECT_TRUE(state.cancelled);
    EXPECT_EQ(jobs, std::vector<int16_t>{4});
    EXPECT_FALSE(window().pbframe.visible());
    EXPECT_EQ(t->reports.reportCancelled, 0);
    // An expected count of 0 never divides.
    state.progressExpected = 0;
    EXPECT_TRUE(advanceProgress(*t));
    // The next run is normal.
    t.app.form<testing_support::Watcher>().tick.onTimer = nullptr;
    t->registry.set("Asiakas", "RapoMuisti", "1");
    t->reports.limitSelection.add("A000001");
    run(26);
    // The file shows that this run reached the common end, which the cancelled one skipped.
    EXPECT_TRUE(remembered(26));
}

}  // namespace
}  // namespace reports::engine
