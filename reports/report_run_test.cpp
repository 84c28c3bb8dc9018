#include "reports/engine/report_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_tables_report.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/kassa_window.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/module_switch.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"
#include "reports/log_selection.h"
#include "reports/report_header.h"
#include "reports/report_pick_list.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "reports/voucher_chooser.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/progress_watcher.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_choice.h"
#include "ui/key_codes.h"

namespace reports::engine {
namespace {

using namespace platform::literals;

class ReportRunTest : public ::testing::Test {
  protected:
    ReportRunTest() {
        t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        t.hooks.printCardTables = cards::printCardTables;
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        window().show();
        t->shopHeader1 = "KAUPPA";
        t->shopHeader2 = "KATU 1";
        window().pvmin[0].setText("01.05.2010");
        window().pvmin[1].setText("02.05.2010");
        window().pvmin[4].setText("03.05.2010");
        window().rapkuitti(*t);
    }

    bool remembered(int16_t number) {
        return platform::fileExists(t->workFolder + "rapo" + threeDigits(number) + ".ini");
    }

    ReportWindow& window() { return reportWindow(*t); }

    std::vector<std::string> run(int16_t number, const char* journalBased = "") {
        t->reportEngine.reportInfo = {"OTSIKKO", core::padRight("RAPORTTI", 27), journalBased,
                                      std::to_string(number), ""};
        runReport(*t);
        rapexit(*t, 1);
        return core::readTextLines(*t, t->workFolder + "DALMO.txt")
            .value_or(std::vector<std::string>{});
    }

    // Sale lines at these days, the report period 44990 to 44995 (the clock's day is 45000),
    // and a report definition that selects sale lines.
    void writeSaleJournal(const std::vector<double>& days) {
        std::string bytes;
        for (const double day : days) {
            core::LogRecord line;
            line.setType(core::LogRecordType::SaleLine);
            line.eventTime = day;
            line.storeId = "01";
            line.tillId = "01";
            line.itemCode = "A1";
            bytes += testing_support::bytesOf(line);
        }
        testing_support::writeBytes(t.folder->file("DALMO.004"), bytes);
        core::manageDataFiles(*t, 0);
        window().setChosenDay(0, 44990);
        window().setChosenDay(1, 44995);
        t->reports.reportSelectionKey =
            "13200000000"
            "00000100";
    }

    // The total lines of the sale line listing of the 200 lines in the text.
    static int saleLineTotals(const std::vector<std::string>& text) {
        const std::string total = "TAPAHTUMIA YHTEENSÄ 200 KPL"_w;
        return static_cast<int>(
            std::count_if(text.begin(), text.end(),
                          [&](const std::string& line) { return line.starts_with(total); }));
    }

    testing_support::TestTill t;
    std::vector<int16_t> jobs;
};

TEST_F(ReportRunTest, TheWorkLinesAndPlaceholdersAreSetAtTheStart) {
    t->reportEngine.run.reportLine = "VANHA";
    t->reportEngine.lastAggregatedVoucher = "000042";
    t->reportEngine.historyLookupOff = 1;
    run(26);
    const ReportRunState& state = t->reportEngine.run;
    EXPECT_EQ(state.blankLine, std::string(98, ' '));
    EXPECT_EQ(state.doubleRuleLine, std::string(98, '='));
    EXPECT_EQ(state.ruleLine, std::string(98, '-'));
    EXPECT_EQ(state.reportLine, std::string(98, ' '));
    EXPECT_EQ(state.noFigureText, "   \x01\x01\x01");
    EXPECT_EQ(state.noPercentText, "   @.@");
    EXPECT_EQ(state.noRatioText, "   \x01.\x01");
    EXPECT_EQ(t->reportEngine.lastAggregatedVoucher, "");
    EXPECT_EQ(t->reportEngine.historyLookupOff, 0);
    EXPECT_EQ(t->transactionTime, t.clock->now());
    const auto& kassa = core::kassaWindow(*t);
    EXPECT_EQ(kassa.piFrame.caption(), "");
    EXPECT_EQ(kassa.piFrame.backColor(), 0x00C0C0C0u);
    EXPECT_EQ(kassa.piFrame.foreColor(), 0x00C0C0C0u);
}

TEST_F(ReportRunTest, SelectionArgumentsByNumber) {
    struct Case {
        int16_t number;
        bool voucherChosen;
        const char* invoiceForm;  // "LaskuMuoto"
        SelectionArguments expected;
    };
    for (const Case& c : {
             Case{58, false, "", {kReportPeriod, 0}},
             Case{58, true, "", {kChosenVoucher, 0}},
             Case{58, false, "Lähete", {kReportPeriod, 1}},
             Case{58, true, "Lähete", {kChosenVoucher, 1}},
             // Only the exact word is the delivery-note variant.
             Case{58, false, "Lähete ", {kReportPeriod, 0}},
             Case{58, false, "LÄHETE", {kReportPeriod, 0}},
             Case{97, false, "Lähete", {kReportPeriod, 2}},
             Case{97, true, "", {kChosenVoucher, 2}},
             Case{98, false, "", {kReportPeriod, 3}},
             Case{98, true, "Lähete", {kChosenVoucher, 3}},
             Case{132, true, "Lähete", {kYearBack, 9}},
             Case{135, false, "", {kYearBack, 9}},
             Case{139, false, "", {kYearBack, 9}},
             // A chosen voucher reaches only the settlement reprints.
             Case{1, true, "Lähete", {kReportPeriod, 0}},
             Case{131, false, "", {kReportPeriod, 0}},
             Case{140, true, "", {kReportPeriod, 0}},
             Case{0, false, "", {kReportPeriod, 0}},
         }) {
        SCOPED_TRACE(std::to_string(c.number) + (c.voucherChosen ? " voucher " : " ") +
                     c.invoiceForm);
        t->registry.set("Asiakas", "LaskuMuoto", platform::toWindows1252(c.invoiceForm));
        if (c.voucherChosen) {
            testing_support::chooseVoucher(t, " M000012          00000003 00000004");
        } else {
            t.app.form<VoucherChooser>(*t).forgetChoice();
        }
        EXPECT_EQ(selectionArguments(*t, c.number), c.expected);
    }
}

TEST_F(ReportRunTest, TheYearBackRunKeepsThePeriodsOwnCount) {
    // In journal order: one line the year before, one in neither period, two in the period.
    writeSaleJournal({44992 - 365, 44800, 44992, 44993});
    const std::vector<std::string> compared = run(132, "1");
    EXPECT_EQ(t->reportEngine.run.firstPeriodSelections, 2);
    // The comparison has run to its total.
    ASSERT_FALSE(compared.empty());
    EXPECT_EQ(compared.back(), std::string(98, '='));
    // The same journal for any other journal report: the period alone.
    run(131, "1");
    EXPECT_EQ(t->reportEngine.run.firstPeriodSelections, 2);
    // A report that is not journal-based selects nothing.
    run(26);
    EXPECT_EQ(t->reportEngine.run.firstPeriodSelections, 0);
}

// The selection lets window events through; a run asked for meanwhile (the run stop reached
// again) starts nothing, and the run in hand ends normally.
TEST_F(ReportRunTest, NoSecondRunStartsFromPumpedEvents) {
    std::vector<double> days;
    for (int line = 0; line < 200; ++line) days.push_back(44992 + line * 0.001);
    writeSaleJournal(days);
    // The common end forgets the remembered limits of a run without limits.
    t->registry.set("Asiakas", "RapoMuisti", "On");
    const std::string remembered = t->workFolder + "rapo001.ini";
    testing_support::writeBytes(remembered, "nul\r\n");
    int asked = 0;
    testing_support::watchProgress(t, [&] {
        ++asked;
        runReport(*t);
    });
    const std::vector<std::string> text = run(1, "1");
    EXPECT_GT(asked, 0);
    // One body, and the common end showed the text.
    EXPECT_EQ(saleLineTotals(text), 1);
    EXPECT_FALSE(platform::fileExists(remembered));
}

// A selection cancelled on its way has left the view: no body, no common end, the name field
// empty; the next run is normal.
TEST_F(ReportRunTest, ACancelledSelectionEndsTheRun) {
    std::vector<double> days;
    for (int line = 0; line < 200; ++line) days.push_back(44992 + line * 0.001);
    writeSaleJournal(days);
    // The common end would forget the remembered limits of a run without limits.
    t->registry.set("Asiakas", "RapoMuisti", "On");
    const std::string remembered = t->workFolder + "rapo001.ini";
    testing_support::writeBytes(remembered, "nul\r\n");
    testing_support::watchProgress(t, [&] {
        if (window().PB.value() >= 40) t->reportEngine.reportCancelled = -1;
    });
    EXPECT_EQ(saleLineTotals(run(1, "1")), 0);
    EXPECT_TRUE(platform::fileExists(remembered));
    EXPECT_FALSE(window().pbframe.visible());
    EXPECT_TRUE(window().pvkpic.visible());
    EXPECT_EQ(window().akoodi3.text(), "");
    EXPECT_EQ(jobs, std::vector<int16_t>{4});

    t.app.form<testing_support::Watcher>().tick.onTimer = nullptr;
    EXPECT_EQ(saleLineTotals(run(1, "1")), 1);
    EXPECT_FALSE(platform::fileExists(remembered));
}

TEST_F(ReportRunTest, PreparationsByNumber) {
    writeSaleJournal({44992, 44993, 44994});
    struct Case {
        int16_t number;
        const char* journalBased;
        bool rowsTicked;
        int16_t help;
        double expected;  // -1: the item index count
        const char* partyKeyLetter;
        const char* orderBaseMode;
    };
    for (const Case& c : {
             Case{1, "1", false, 95, 3, "", ""},
             Case{143, "1", false, 95, 3, "", ""},
             Case{8, "", false, 95, 0, "", ""},
             Case{140, "", false, 95, 0, "", ""},
             Case{12, "", false, 95, -1, "", ""},
             Case{145, "", false, 95, -1, "", ""},
             // The statistics show no help of the frame's; they end on their row pass.
             Case{18, "", true, 95, 0, "A", ""},
             Case{37, "", false, 95, 0, "", ""},
             Case{54, "", false, 95, 0, "A", ""},
             Case{56, "", true, 95, 0, "H", ""},
             Case{31, "", false, 95, 0, "", ""},
             Case{72, "", false, 95, 0, "H", ""},
             Case{77, "", false, 96, 0, "", "1"},
             Case{89, "", false, 96, 0, "", "2"},
             Case{90, "", false, 96, 0, "", "3"},
             Case{91, "", false, 96, 0, "", "4"},
             Case{83, "", true, 95, 0, "", ""},
         }) {
        SCOPED_TRACE(c.number);
        t->lastFieldHelp = 0;
        window().pvc[9].setValue(c.rowsTicked ? 1 : 0);
        run(c.number, c.journalBased);
        const ReportRunState& state = t->reportEngine.run;
        EXPECT_EQ(t->lastFieldHelp, c.help);
        EXPECT_EQ(state.progressExpected, c.expected < 0 ? state.itemIndexCount : c.expected);
        EXPECT_EQ(state.partyKeyLetter, c.partyKeyLetter);
        // The order base reports rebuild DALMO.tmp (here empty: the data folder has no orders).
        EXPECT_EQ(platform::fileExists(t->workFolder + "DALMO.tmp"), *c.orderBaseMode != '\0');
        platform::deleteFile(t->workFolder + "DALMO.tmp");
    }
}

TEST_F(ReportRunTest, HeaderLinesByNumberLimitsAndSettings) {
    const std::string printed =
        core::formatDateShort(t.clock->now()) + " " + core::formatTime(t.clock->now());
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
    for (const Case& c : {
             Case{26, -1, "", "KAIKISTA  ", period},
             Case{69, -1, "", "", ""},
             Case{1, -1, "", "PÄIVÄKIRJA"_w, period},
             Case{12, 1, "", "RAJAUKSIN ", perDate},
             Case{50, 1, "", "KÄYTÖSSÄ  "_w, perDate},
             // The restriction's word is cut to its field of ten, so the page number stays.
             Case{26, 1, "0102", "RAJATTU 01", period},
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
        if (c.number == 1) {
            // The sale line listing's body follows the header: the count of an empty selection.
            ASSERT_GT(text.size(), 8u);
            EXPECT_TRUE(text[8].starts_with("TAPAHTUMIA YHTEENSÄ 0 KPL"_w));
            continue;
        }
        if (c.number == 12) {
            // The register list's body follows the header: an empty register's blank line and
            // rule, then the limit summary.
            ASSERT_EQ(text.size(), 15u);
            EXPECT_EQ(text[7], std::string(98, '-'));
            EXPECT_EQ(text[12], core::padRight(" RAJAUKSENA ON SEURAAVAT ASIAKKAAT", 98));
            continue;
        }
        if (c.number == 50) {
            // The card tables report's body follows the header: with no card in use a blank line
            // and the closing rule, then the limit summary.
            ASSERT_EQ(text.size(), 15u);
            EXPECT_EQ(text[7], std::string(98, '-'));
            EXPECT_EQ(text[12], core::padRight(" RAJAUKSENA ON SEURAAVAT ASIAKKAAT", 98));
            continue;
        }
        // A ticked box: four blank lines, then its block of the limit summary.
        ASSERT_EQ(text.size(), c.box < 0 ? 6u : 13u);
        if (c.box >= 0) {
            EXPECT_EQ(text[9], std::string(98, ' '));
            EXPECT_EQ(text[10], core::padRight(" RAJAUKSENA ON SEURAAVAT ASIAKKAAT", 98));
        }
    }
}

// Line 1 keeps its page field whatever its word and name: a store-and-till restriction of four
// characters or more is cut to the word's field, a name grown by the bonus percent is cut before
// the field.
TEST_F(ReportRunTest, LineOneKeepsItsPageNumber) {
    t->reportEngine.givenBonusPercent = {"12.5"};
    const std::string shop = core::padRight("KAUPPA", 39) + " ";
    struct Case {
        int16_t number;
        const char* restriction;
        std::string name;
        std::string line1;
    };
    const std::string name = core::padRight("MYYNTI ASIAKKAITTAIN BONUS", 27);
    for (const Case& c : {
             Case{26, "0101", name, shop + name + std::string(14, ' ') + "RAJATTU 01      1"},
             Case{26, "01010101", name, shop + name + std::string(14, ' ') + "RAJATTU 01      1"},
             Case{83, "", name,
                  shop + "MYYNTI ASIAKKAITTAIN BONUS 12.5%" + std::string(14, ' ') + "KAIKI" +
                      "      1"},
         }) {
        SCOPED_TRACE(c.restriction);
        t->registry.set("Asiakas", "RapoRajaus", c.restriction);
        for (int box = 0; box <= 9; ++box) window().pvc[box].setValue(0);
        window().pvc[0].setEnabled(true);
        t->reportEngine.reportInfo = {"OTSIKKO", c.name, "", std::to_string(c.number), ""};
        runReport(*t);
        rapexit(*t, 1);
        const auto text = core::readTextLines(*t, t->workFolder + "DALMO.txt");
        ASSERT_TRUE(text && !text->empty());
        EXPECT_EQ(text->front(), c.line1);
        EXPECT_EQ(c.line1.size(), 98u);
    }
}

// Every number from 1 to 145 and 901, without limits, with a limit ticked, and with the shop's
// restriction while the seller box is disabled (which only 58 then shows).
TEST_F(ReportRunTest, HeaderOverEveryNumber) {
    using Ranges = std::vector<std::pair<int, int>>;
    const Ranges journal{{1, 7},     {32, 32},   {74, 74},   {79, 79},   {94, 95},  {101, 101},
                         {113, 113}, {126, 126}, {129, 129}, {131, 131}, {141, 143}};
    const Ranges perDate{{8, 14},    {16, 16},   {21, 21},  {23, 24},   {33, 33},   {46, 46},
                         {48, 53},   {55, 55},   {59, 60},  {67, 67},   {73, 73},   {76, 77},
                         {81, 81},   {85, 86},   {91, 91},  {100, 100}, {102, 102}, {122, 123},
                         {125, 125}, {140, 140}, {901, 901}};
    const Ranges none{{69, 69}, {75, 75}, {87, 87}, {105, 107}};
    const Ranges dashHeading{{54, 54}, {57, 58}, {71, 72}, {97, 98}};
    const auto in = [](const Ranges& ranges, int number) {
        for (const auto& [first, last] : ranges) {
            if (number >= first && number <= last) return true;
        }
        return false;
    };
    std::vector<int16_t> numbers;
    for (int16_t number = 1; number <= 145; ++number) numbers.push_back(number);
    numbers.push_back(901);

    t->reportEngine.givenBonusPercent = {"7.5"};
    t->transactionTime = t.clock->now();
    const std::string printed =
        core::formatDateShort(t.clock->now()) + " " + core::formatTime(t.clock->now());
    enum class Limits { none, ticked, restricted };
    for (const Limits limits : {Limits::none, Limits::ticked, Limits::restricted}) {
        for (int box = 0; box <= 9; ++box) {
            window().pvc[box].setValue(limits == Limits::ticked && box == 3 ? 1 : 0);
        }
        window().pvc[0].setEnabled(limits != Limits::restricted);
        t->registry.set("Asiakas", "RapoRajaus", limits == Limits::restricted ? "0102" : "");
        for (const int16_t number : numbers) {
            SCOPED_TRACE(std::to_string(number) + " limits " +
                         std::to_string(static_cast<int>(limits)));
            t->reportEngine.reportInfo = {"OTSIKKO", core::padRight("RAPORTTI", 27), "",
                                          std::to_string(number), ""};
            writeReportHeader(*t, number);
            closeReportText(*t);
            const std::vector<std::string> text =
                *core::readTextLines(*t, t->workFolder + "DALMO.txt");
            ASSERT_EQ(text.size(), 6u);

            const bool journalGroup = in(journal, number);
            const bool perDateGroup = in(perDate, number);
            const bool noGroup = number <= 145 && in(none, number);
            std::string word = journalGroup ? "PÄIVÄKIRJA"_w : noGroup ? "" : "KAIKISTA  ";
            if (limits == Limits::ticked) word = "RAJAUKSIN ";
            if (limits == Limits::restricted && number == 58) word = "RAJATTU 01";
            if (number == 50 || number == 51) word = "KÄYTÖSSÄ  "_w;
            std::string name = core::padRight("RAPORTTI", 27);
            if (number == 76) name = "RAPORTTI 6.105    ";
            if (number == 83) name = "RAPORTTI 7.5%";
            const std::string shop = core::padRight("KAUPPA", 39) + " ";
            const std::string line1 =
                number == 901 ? shop + core::padRight("NOUTOILMOITUSLOKI ", 50) + "      1"
                              : shop + name + std::string(14, ' ') + word + "      1";
            EXPECT_EQ(text[0], core::padRight(line1, 98));

            std::string line2;
            if (perDateGroup) {
                line2 = core::padRight("KATU 1", 39) + " PER " + window().pvmin[4].text() +
                        std::string(27, ' ') + printed;
            } else if (!noGroup) {
                line2 = core::padRight("KATU 1", 39) + " 01.05.2010 - 02.05.2010" +
                        std::string(18, ' ') + printed;
            }
            EXPECT_EQ(text[1], core::padRight(line2, 98));
            EXPECT_EQ(text[2], std::string(98, ' '));
            const bool dashes = in(dashHeading, number);
            EXPECT_EQ(text[3], dashes ? std::string(98, '-') : core::padRight("OTSIKKO", 98));
            EXPECT_EQ(text[4], dashes ? std::string(98, ' ') : std::string(98, '-'));
            EXPECT_EQ(text[5], std::string(98, ' '));
        }
    }
    // The pick-up notice log dates itself today.
    EXPECT_EQ(window().pvmin[4].text(), core::formatDateLong(t.clock->now()));
}

TEST_F(ReportRunTest, SpecialHeadings) {
    t->registry.set("Asiakas", "Tuplahinnat", "Kyllä"_w);
    EXPECT_EQ(run(13)[3].substr(73), "  HINTA(1)       HINTA(2)");
    for (const int16_t number : {54, 57, 71, 72}) {
        const std::vector<std::string> text = run(number);
        EXPECT_EQ(text[3], std::string(98, '-')) << number;
        EXPECT_EQ(text[4], std::string(98, ' ')) << number;
    }
    EXPECT_EQ(run(76)[0].substr(40, 20), "RAPORTTI 6.105    " + std::string(2, ' '));
    t->reportEngine.givenBonusPercent = {"7.5"};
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
    t->reportEngine.limitSelection.add("A000001");
    std::vector<int16_t> composed;
    t.hooks.composeCashSettlement = [&composed](core::Till&, int16_t mode) {
        composed.push_back(mode);
        return false;
    };
    run(58);
    EXPECT_FALSE(remembered(58));
    EXPECT_EQ(composed, std::vector<int16_t>{-1});
    run(26);
    EXPECT_TRUE(remembered(26));
    // A number that is no number is 0: the header alone, then the common end.
    t->reportEngine.reportInfo[3] = "x";
    runReport(*t);
    EXPECT_EQ(t->reportEngine.run.reportNumber, 0);
    EXPECT_TRUE(remembered(0));
}

// A rollback journal held past every wait (by no till's bracket: the writer lock is free) ends the
// run with the file named in a box, not with an error out of the run; once let go, the same report
// runs.
TEST_F(ReportRunTest, AJournalHeldPastTheWaitIsToldAndTheRunEnds) {
    testing_support::writeBytes(t->dataFolder + "DALMO.UND", "keskeneräinen");
    {
        const platform::File held = platform::File::openExclusive(t->dataFolder + "DALMO.UND");
        t->reportEngine.reportInfo = {"OTSIKKO", core::padRight("RAPORTTI", 27), "",
                                      std::to_string(26), ""};
        EXPECT_NO_THROW(runReport(*t));
    }
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
    EXPECT_EQ(t.boxes.shown()[0].prompt,
              "Tiedostoa " + t->dataFolder +
                  "DALMO.UND ei voi avata: toinen kassa käyttää sitä.\r\nRaporttia ei tehty. "
                  "Yritä myöhemmin uudelleen."_w);
    EXPECT_FALSE(t->reportEngine.run.running);
    rapexit(*t, 1);
    t.boxes.clear();
    EXPECT_FALSE(run(26).empty());
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A report text that cannot be written (a folder stands at its name, as any name of a shared
// folder may hold anything) cuts the run with the file named, the run left as a cancelled one
// leaves it and the next report chosen in the window; once the name is free, the same report runs.
TEST_F(ReportRunTest, AReportTextThatCannotBeWrittenIsToldAndTheWindowLeftForTheNext) {
    const std::string text = t->workFolder + "DALMO.txt";
    std::filesystem::remove(text);
    std::filesystem::create_directory(text);
    for (const char* journalBased : {"", "1"}) {
        SCOPED_TRACE(journalBased);
        t.boxes.clear();
        jobs.clear();
        window().pbframe.setVisible(true);
        t->reportEngine.reportInfo = {"OTSIKKO", core::padRight("RAPORTTI", 27), journalBased,
                                      std::to_string(26), ""};
        EXPECT_NO_THROW(runReport(*t));
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const std::string& told = t.boxes.shown()[0].prompt;
        EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
        EXPECT_TRUE(told.starts_with("Raporttia ei voitu tehdä: "_w)) << told;
        EXPECT_NE(told.find(text), std::string::npos) << told;
        EXPECT_NE(told.find("aja raportti uudelleen"), std::string::npos) << told;
        EXPECT_FALSE(t->reportEngine.run.running);
        EXPECT_FALSE(window().pbframe.visible());
        EXPECT_EQ(jobs, std::vector<int16_t>{core::kReportsJob});
        EXPECT_FALSE(t->files.isOpen(kReportTextSlot));
        EXPECT_FALSE(t->files.isOpen(kSelectionSlot));
    }
    std::filesystem::remove(text);
    t.boxes.clear();
    EXPECT_FALSE(run(26).empty());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(ReportRunTest, TheCommonEndWritesTheLimitSummary) {
    window().setLimitBoxQuietly(1, 1);
    window().setLimitBoxQuietly(9, 1);
    t->reports.rowDetailMode = 1;
    t.app.form<RowConditionsDialog>(*t).kysytxt[kRowSearchText].setText("VASARA");
    // What the window showed last goes; the blocks of the ticked boxes come in its place.
    for (int row = 0; row < 3; ++row) window().raplista.addItem("RIVI " + std::to_string(row));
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
    state.shownPercent = -1;
    for (int item = 0; item < 1000000; ++item) ASSERT_TRUE(advanceProgress(*t));
    EXPECT_LE(pumped, 101);
    EXPECT_EQ(window().PB.value(), 100);

    // A cancel seen at 40 percent: back to the limit view and the reports, no common end.
    t->reportEngine.reportInfo = {"OTSIKKO", "RAPORTTI", "", "26", ""};
    window().pbframe.setVisible(true);
    state.progressCount = 0;
    state.shownPercent = -1;
    testing_support::watchProgress(t, [&] {
        if (window().PB.value() == 40) t->reportEngine.reportCancelled = -1;
    });
    int done = 0;
    while (advanceProgress(*t)) ++done;
    EXPECT_EQ(done, 395000 - 1);
    EXPECT_TRUE(state.cancelled);
    EXPECT_EQ(jobs, std::vector<int16_t>{4});
    EXPECT_FALSE(window().pbframe.visible());
    EXPECT_EQ(t->reportEngine.reportCancelled, 0);
    // An expected count of 0 never divides.
    state.progressExpected = 0;
    EXPECT_TRUE(advanceProgress(*t));
    // The next run is normal.
    t.app.form<testing_support::Watcher>().tick.onTimer = nullptr;
    t->registry.set("Asiakas", "RapoMuisti", "1");
    t->reportEngine.limitSelection.add("A000001");
    run(26);
    EXPECT_TRUE(remembered(26));
}

TEST_F(ReportRunTest, TheBarShowsTheRoundedPercentAfterEveryStep) {
    auto& state = t->reportEngine.run;
    state.shownPercent = -1;
    // Passes of a few items, of an odd count, and one restarted on its way with another count.
    for (const auto& [expected, restartAt] : std::vector<std::pair<double, int>>{
             {1, 0}, {3, 0}, {7, 0}, {200, 0}, {1001, 0}, {99999, 0}, {5000, 4800}}) {
        state.progressCount = 0;
        state.progressExpected = expected;
        for (int step = 1; step <= expected; ++step) {
            if (step == restartAt) {
                state.progressCount = 0;
                state.progressExpected = 333;
            }
            ASSERT_TRUE(advanceProgress(*t));
            ASSERT_EQ(window().PB.value(),
                      std::lround(state.progressCount / state.progressExpected * 100))
                << expected << " at " << step;
        }
    }
}

TEST_F(ReportRunTest, TheTextHoldsEveryLineWhenEventsRunAndWhenClosed) {
    openReportText(*t);
    const std::string path = t->workFolder + "DALMO.txt";
    auto& state = t->reportEngine.run;
    // Lines written so far against the text's length, each time the window system runs.
    std::vector<std::pair<int64_t, int64_t>> seen;
    testing_support::watchProgress(t, [&] {
        seen.emplace_back(static_cast<int64_t>(state.progressCount) * 100,
                          platform::fileLength(path));
    });
    state.progressCount = 0;
    state.progressExpected = 2000;
    state.shownPercent = -1;
    // Long enough to fill several write blocks on the way.
    for (int line = 1; line <= 2000; ++line) {
        writeReportLine(*t, "RIVI " + std::to_string(line));
        ASSERT_TRUE(advanceProgress(*t));
    }
    ASSERT_GE(seen.size(), 100u);
    for (const auto& [written, length] : seen) EXPECT_EQ(length, written);
    writeReportLine(*t, std::string(120, 'X'));
    closeReportText(*t);
    const auto lines = core::readTextLines(*t, path).value_or(std::vector<std::string>{});
    ASSERT_EQ(lines.size(), 2001u);
    EXPECT_EQ(lines[0], core::padRight("RIVI 1", 98));
    EXPECT_EQ(lines[1999], core::padRight("RIVI 2000", 98));
    EXPECT_EQ(lines[2000], std::string(98, 'X'));
    EXPECT_EQ(platform::fileLength(path), 2001 * 100);
}

// A whole text of `count` lines "<word> 1", "<word> 2" ..., as a run leaves it.
void writeWholeText(core::Till& till, const std::string& word, int count) {
    openReportText(till);
    for (int line = 1; line <= count; ++line) writeReportLine(till, word + std::to_string(line));
    closeReportText(till);
}

std::vector<std::string> linesOf(const std::string& word, int count) {
    std::vector<std::string> lines;
    for (int line = 1; line <= count; ++line)
        lines.push_back(core::padRight(word + std::to_string(line), 98));
    return lines;
}

// A run writes over the text the last run left, longer or shorter than its own: marked not
// finished while it writes, and once closed its own lines alone, unmarked.
TEST_F(ReportRunTest, ARunLeavesItsOwnLinesAloneWhateverTheLastRunLeft) {
    const std::string path = t->workFolder + "DALMO.txt";
    for (const auto& [before, lines] :
         {std::pair{0, 30}, {50, 20}, {20, 50}, {2000, 700}, {700, 2000}, {700, 0}}) {
        SCOPED_TRACE(std::to_string(before) + " " + std::to_string(lines));
        writeWholeText(*t, "VANHA ", before);
        EXPECT_FALSE(reportTextUnfinished(*t));
        openReportText(*t);
        EXPECT_TRUE(reportTextUnfinished(*t));
        for (int line = 1; line <= lines; ++line)
            writeReportLine(*t, "UUSI " + std::to_string(line));
        flushReportText(*t);
        EXPECT_TRUE(reportTextUnfinished(*t));
        closeReportText(*t);
        EXPECT_FALSE(reportTextUnfinished(*t));
        EXPECT_EQ(core::readTextLines(*t, path).value_or(std::vector<std::string>{}),
                  linesOf("UUSI ", lines));
        EXPECT_EQ(platform::fileLength(path), int64_t{lines} * 100);
    }
}

// A run stopped at any stage (before its first line, with lines written out, with whole blocks
// written out) leaves its text marked, over what the last run left: an empty report name shows
// no report, the view counts no line, a line written with no run open starts the text afresh,
// and the next run leaves its own lines alone.
TEST_F(ReportRunTest, ARunStoppedOnItsWayLeavesItsTextMarkedForEveryReader) {
    const std::string path = t->workFolder + "DALMO.txt";
    for (const int written : {0, 20, 1500}) {
        SCOPED_TRACE(written);
        writeWholeText(*t, "VANHA ", 3000);
        openReportText(*t);
        for (int line = 1; line <= written; ++line)
            writeReportLine(*t, "UUSI " + std::to_string(line));
        flushReportText(*t);
        // The program stops: nothing more of the run reaches the disk.
        t->files.close(kReportTextSlot);
        t->reportEngine.run = {};
        EXPECT_TRUE(reportTextUnfinished(*t));

        window().akoodi3.setFocus();
        window().akoodi3.setText("");
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_FALSE(window().Picture2.visible());
        scrollReportView(*t, 0);
        EXPECT_EQ(t->reports.view.lineCount, 0);
        rapexit(*t, 1);
        EXPECT_TRUE(reportTextUnfinished(*t));

        writeReportLine(*t, "PÄIVÄ"_w);
        EXPECT_FALSE(reportTextUnfinished(*t));
        EXPECT_EQ(core::readTextLines(*t, path).value_or(std::vector<std::string>{}),
                  std::vector<std::string>{core::padRight("PÄIVÄ"_w, 98)});

        writeWholeText(*t, "VANHA ", 3000);
        openReportText(*t);
        t->files.close(kReportTextSlot);
        t->reportEngine.run = {};
        writeWholeText(*t, "UUSI ", 10);
        EXPECT_FALSE(reportTextUnfinished(*t));
        EXPECT_EQ(core::readTextLines(*t, path).value_or(std::vector<std::string>{}),
                  linesOf("UUSI ", 10));
        window().akoodi3.setFocus();
        window().akoodi3.setText("");
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_TRUE(window().Picture2.visible());
        rapexit(*t, 1);
    }
}

// Where the mark cannot be made (a folder at its name, as any name of a shared folder may hold
// anything), the text is emptied first: the run's lines alone, and the folder no mark.
TEST_F(ReportRunTest, WithoutRoomForTheMarkTheTextIsEmptiedFirst) {
    const std::string path = t->workFolder + "DALMO.txt";
    std::filesystem::create_directory(t->workFolder + "DALMOTXT.KES");
    writeWholeText(*t, "VANHA ", 50);
    openReportText(*t);
    EXPECT_FALSE(reportTextUnfinished(*t));
    EXPECT_EQ(platform::fileLength(path), 0);
    writeReportLine(*t, "UUSI 1");
    closeReportText(*t);
    EXPECT_EQ(core::readTextLines(*t, path).value_or(std::vector<std::string>{}),
              linesOf("UUSI ", 1));
    EXPECT_TRUE(std::filesystem::is_directory(t->workFolder + "DALMOTXT.KES"));
}

}  // namespace
}  // namespace reports::engine
