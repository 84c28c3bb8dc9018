/*
 * Tests the report window from choosing a report to leaving the finished view, with keys and focus
 * changes sent to a headless till. A test writes a small report catalogue, loads a definition from
 * it by record number and then checks the limit boxes, the date fields, the run and the files the
 * run leaves behind. The fixture supplies a journal with a known first and last day, which bounds
 * the dates, and counts the runs while letting them really happen. A run is started by moving the
 * focus to pvc(21), and rapexit leaves its view before the test goes on. Dialogs are answered by
 * scripts that must be registered before the key that opens them.
 */
#include "reports/report_window.h"
#include "reports/voucher_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_tables_report.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/main_window.h"
#include "core/period_dates.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/text_lines.h"
#include "customers/bonus_dialog.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/last_report_file.h"
#include "reports/report_catalogue.h"
#include "reports/report_pick_list.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/reports_state.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/period_day_tag.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_choice.h"
#include "ui/application.h"
#include "ui/headless.h"
#include "ui/key_codes.h"
#include "ui/screen.h"
#include "users/responsible_seller_dialog.h"

namespace reports {
namespace {

using namespace platform::literals;

// The day numbers of the journal's two ends, 300 days apart. The date fields are held between
// them, so most expected dates are written as an offset from one or the other.
constexpr double kFirstDay = 40000;  // 06.07.2009
constexpr double kLastDay = 40300;   // 02.05.2010

// One report of the test catalogue. The defaults describe a plain report with a start and an end
// date and no limit boxes, so a test names only the members it is about.
struct WindowDefinition {
    int16_t number;
    const char* mask = "00000000";
    const char* dateMode = "1";
    int16_t rowDetailMode = 0;
    const char* category = "MYYNTI";
    const char* name = "RAPORTTI";
    const char* visibility = "";
    const char* heading = "OTSIKKO";
    const char* sortable = "0";
};

TEST(ReportWindow, ShowsTheReportDatesInItsFields) {
    testing_support::TestTill t;
    ui::HeadlessUi ui;
    t->app = &ui.app;
    auto& window = ui.app.form<ReportWindow>(*t);
    // Both dates start on the journal's last day, leaving room to step back but not forward.
    t->periodDates = {.reportFrom = 40300,
                      .reportTo = 40300,
                      .reportAsOfDate = 40300,
                      .firstJournalDate = 40000,
                      .lastJournalDate = 40300};
    struct Case {
        int16_t operation;
        int16_t days;
        int field;
        const char* text;
        const char* tag;
    };
    // The operation picks the date and the field of the same number: 0 the start, 1 the end, 4 the
    // single date. One day back from 40300 gives 40299, while 3000 days back would be 37300,
    // before the journal begins, and so stops at 40000.
    for (const Case& c :
         {Case{0, -1, 0, "01.05.2010", " 40299"}, Case{1, -1, 1, "01.05.2010", " 40299"},
          Case{4, -3000, 4, "06.07.2009", " 40000"}}) {
        EXPECT_EQ(core::stepPeriodDate(*t, c.operation, c.days), c.text);
        EXPECT_EQ(window.pvmin[c.field].text(), c.text) << c.field;
        EXPECT_EQ(testing_support::periodDayTag(window.shownDay(c.field)), c.tag) << c.field;
    }
    // A day chosen in the field has to reach the till's period dates: after the call with -5 and
    // no days to step, the start is the 40100 set here.
    window.setChosenDay(0, 40100);
    core::stepPeriodDate(*t, -5, 0);
    EXPECT_EQ(t->periodDates.reportFrom, 40100);
}

class ReportWindowTest : public ::testing::Test {
  protected:
    ReportWindowTest() {
        t.hooks.responsibleSellerDialog = users::showResponsibleSellerDialog;
        // The hook counts and then runs the real report, so a test can tell that nothing ran as
        // well as check what a run wrote.
        t.hooks.runReport = [this](core::Till& till) {
            ++runs;
            runReport(till);
        };
        t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
        // One sale line at noon on each end day is enough to set the bounds. It is written after
        // the data files are opened and before the window is shown.
        journalOf({kFirstDay + 0.5, kLastDay + 0.5});
        core::mainWindow(*t).show();
        window().show();
        t->currentModule = '3';
    }

    void journalOf(const std::vector<double>& times) {
        // Records are appended only between entering and leaving write mode, and the two calls
        // must stay paired.
        core::enterWriteMode(*t);
        for (double time : times) {
            core::LogRecord record;
            record.setType(core::LogRecordType::SaleLine);
            record.eventTime = time;
            core::appendLogRecord(*t, record);
        }
        core::leaveWriteMode(*t);
    }

    ReportWindow& window() { return t.app.form<ReportWindow>(*t); }
    int runs = 0;

    // Each report takes two records, its definition and right after it its heading, so the first
    // report begins at record 1, the second at 3 and the third at 5. These odd numbers are what
    // load() expects.
    void writeCatalogue(const std::vector<WindowDefinition>& definitions) {
        platform::File file = platform::File::open(
            t->programFolder + kReportCatalogueName, platform::Access::ReadWrite,
            platform::Share::DenyAll, platform::Create::IfMissing);
        // A shorter catalogue written later in the same test must not leave old records behind it;
        // a load beyond its end relies on finding nothing there.
        file.truncate(0);
        int32_t record = 1;
        for (const WindowDefinition& d : definitions) {
            ReportDefinitionRecord definition;
            definition.reportNumber = d.number;
            definition.limitMask = d.mask;
            definition.dateMode = d.dateMode;
            definition.rowDetailMode = d.rowDetailMode;
            definition.category = d.category;
            definition.reportName = d.name;
            definition.visibilityFlag = d.visibility;
            definition.sortable = d.sortable;
            definition.logSelection = "1";
            definition.selectionFlags = "00000100";
            ReportHeadingRecord heading;
            heading.columnHeading = d.heading;
            core::writeRecord(file, record++, definition);
            core::writeRecord(file, record++, heading);
        }
    }

    // Loads the definition at this first record as the name field does.
    void load(int32_t firstRecord) {
        // The focus comes first because entering the name field starts the choice afresh; only
        // then is the record set, as three digits, so 3 becomes "003".
        window().akoodi3.setFocus();
        window().setChosenReportRecord(threeDigits(firstRecord));
        window().rappo(*t);
    }

    // Covers the limit boxes 0 to 9 only. The run trigger pvc(21) is left out, so an empty result
    // means that the report offers no limits.
    std::vector<int> enabledBoxes() {
        std::vector<int> boxes;
        for (int box = 0; box <= 9; ++box)
            if (window().pvc[box].enabled()) boxes.push_back(box);
        return boxes;
    }

    // The rows the name field's text lists; the list is left with Esc.
    std::vector<std::string> pickRows(const std::string& typed) {
        std::vector<std::string> rows;
        window().akoodi3.setFocus();
        window().akoodi3.setText(typed);
        // The script has to be waiting before the key is pressed, as the list is modal and the key
        // press does not return until it is closed. The rows are copied while the list is still
        // open.
        t.driver.whenModal("cfhae", [&] {
            const ui::ListBox& list = search::reportPickList(*t);
            for (int row = 0; row < list.listCount(); ++row) rows.push_back(list.list(row));
            t.driver.pressKey(ui::kKeyEscape);
        });
        t.driver.pressKey(62);
        return rows;
    }

    // An unreadable report text gives an empty list, so the size check of the caller fails instead
    // of the read.
    std::vector<std::string> reportText() {
        std::vector<std::string> lines;
        const auto text = core::readTextLines(*t, t->workFolder + "DALMO.txt");
        return text ? *text : lines;
    }

    testing_support::TestTill t;
    std::vector<int16_t> jobs;
};

TEST_F(ReportWindowTest, PickListListsWhatTheTextFindsAndTheInstallationShows) {
    // The numbers are picked for the substring test: 1, 5, 10 and 105 all occur within "105",
    // while 34, 77, 26 and 8 do not. Report 26 is the only one marked "B", and report 8 the only
    // one with a heading of its own.
    writeCatalogue({{.number = 1, .category = "MYYNTI", .name = "EKA"},
                    {.number = 5, .category = "MYYNTI", .name = "VIIDES"},
                    {.number = 10, .category = "VARASTO", .name = "KYMMENES"},
                    {.number = 105, .category = "VARASTO", .name = "SATAVIISI"},
                    {.number = 34, .category = "MYYNTITILIT", .name = "SAATAVAT"},
                    {.number = 77, .category = "TILAUSKANTA", .name = "TILAUKSET"},
                    {.number = 26, .category = "MUUT", .name = "PIILOSSA", .visibility = "B"},
                    {.number = 8, .category = "MUUT", .name = "ASIAKKAAT", .heading = "NIMI"}});
    struct Case {
        const char* why;
        std::vector<std::pair<const char*, const char*>> settings;
        const char* typed;
        std::vector<std::string> names;
    };
    // Each case gives the settings, the text typed and the names expected in catalogue order. With
    // "105" in RapoOff four reports go at once. "Ei" for Reskontra drops the one in MYYNTITILIT,
    // and an empty Tilaukset the one in TILAUSKANTA.
    const std::vector<Case> cases = {
        {"all but B",
         {},
         "",
         {"EKA", "VIIDES", "KYMMENES", "SATAVIISI", "SAATAVAT", "TILAUKSET", "ASIAKKAAT"}},
        {"RapoOff is a substring test",
         {{"RapoOff", "105"}},
         "",
         {"EKA", "SAATAVAT", "TILAUKSET", "ASIAKKAAT"}},
        {"RapoOn names the B report",
         {{"RapoOn", "26"}},
         "",
         {"EKA", "VIIDES", "KYMMENES", "SATAVIISI", "SAATAVAT", "TILAUKSET", "PIILOSSA",
          "ASIAKKAAT"}},
        {"no sales accounts, empty orders",
         {{"Reskontra", "Ei"}, {"Tilaukset", ""}},
         "",
         {"EKA", "VIIDES", "KYMMENES", "SATAVIISI", "ASIAKKAAT"}},
        {"category, name or heading, case-sensitive", {}, "VARASTO", {"KYMMENES", "SATAVIISI"}},
        {"heading", {}, "NIMI", {"ASIAKKAAT"}},
        {"lower case finds nothing", {}, "varasto", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The settings of the case before are removed first, or they would add up from case to
        // case. RapoOn is then set empty unless the case gives its own value.
        for (const char* value : {"RapoOff", "RapoOn", "Reskontra", "Tilaukset"})
            t->registry.remove("Asiakas", value);
        t->registry.set("Asiakas", "RapoOn", "");
        for (const auto& [name, value] : c.settings) t->registry.set("Asiakas", name, value);
        std::vector<std::string> names;
        for (const std::string& row : pickRows(c.typed))
            names.push_back(platform::trimRight(reportNameOfPickRow(row)));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(window().akoodi3.text(), "");
    }
    // The last listing is made with RapoOn missing altogether, not just empty, and still has to
    // show rows.
    t->registry.remove("Asiakas", "RapoOn");
    const std::vector<std::string> rows = pickRows("");
    ASSERT_GE(rows.size(), 4u);
    // A row holds the category, the name and the number in three digits. The second report is in
    // MYYNTI too, so its category columns stay blank, and the third starts VARASTO and shows it
    // again.
    EXPECT_EQ(rows[0], "MYYNTI        EKA                            001");
    EXPECT_EQ(rows[1].substr(0, 13), std::string(13, ' '));
    EXPECT_EQ(rows[2].substr(0, 13), "VARASTO      ");
}

TEST_F(ReportWindowTest, LoadingADefinitionSetsBoxesDatesAndTheChosenReport) {
    struct Case {
        WindowDefinition definition;
        std::vector<int> boxes;
        bool period;
    };
    // A mask digit opens the box of its position, and some bring others along: position 1 adds box
    // 7, and with row detail 2 also box 9, while position 2 adds box 8. Reports 53, 55, 121 and 58
    // depart from this: 53 has the mask of the second case but gets box 7 alone, and 58 has seven
    // digits set but gets only 1, 7 and 9.
    const std::vector<Case> cases = {
        {{.number = 15, .mask = "10000000"}, {0}, true},
        {{.number = 15, .mask = "01000000", .rowDetailMode = 2}, {1, 7, 9}, true},
        {{.number = 15, .mask = "00100000", .dateMode = "2"}, {2, 8}, false},
        {{.number = 15, .mask = "00000001", .dateMode = "0"}, {2, 8}, false},
        {{.number = 15, .mask = "00011110", .dateMode = " "}, {3, 4, 5, 6}, false},
        {{.number = 53, .mask = "01000000", .dateMode = "X"}, {7}, false},
        {{.number = 55, .mask = "00100000"}, {8}, true},
        {{.number = 121, .mask = "00100001"}, {8}, true},
        {{.number = 58, .mask = "11111110", .rowDetailMode = 4}, {1, 7, 9}, true},
    };
    t->registry.set("Tilit", "Erittely", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.definition.number) + " " + c.definition.mask);
        // The definition under test comes second, at record 3, so a load that took the first
        // record regardless would show the wrong layout.
        writeCatalogue({{.number = 99, .name = "ENSIN"}, c.definition});
        load(3);
        EXPECT_EQ(enabledBoxes(), c.boxes);
        EXPECT_EQ(window().pvmin[0].visible(), c.period);
        EXPECT_EQ(window().pvmin[1].visible(), c.period);
        EXPECT_EQ(window().pktxt[1].visible(), c.period);
        EXPECT_EQ(window().pvmin[4].visible(), !c.period);
        EXPECT_EQ(window().Label14.caption(), c.period ? "Päivät väliltä "_w : "Per päivämäärä "_w);
        // All three date fields are enabled and set to the journal's last day, also those the
        // layout hides, so a change of layout never brings an empty date into view.
        for (const int field : {0, 1, 4}) {
            EXPECT_TRUE(window().pvmin[field].enabled());
            EXPECT_EQ(testing_support::periodDayTag(window().shownDay(field)), " 40300");
        }
    }
    // A digit beyond the modes leaves the layout as it was.
    writeCatalogue({{.number = 99, .name = "ENSIN"}, {.number = 7, .dateMode = "5"}});
    // The case before this had a start and an end date, so the single date was hidden and has to
    // stay so.
    load(3);
    EXPECT_FALSE(window().pvmin[4].visible());

    writeCatalogue({{.number = 99, .name = "ENSIN"},
                    {.number = 58,
                     .mask = "11111110",
                     .rowDetailMode = 4,
                     .name = "TILITYS",
                     .visibility = "B",
                     .heading = "\xA0TOSITE",
                     .sortable = "1"}});
    t->registry.set("Tilit", "Erittely", "0");
    // A selection left from an earlier report, put here to show that loading a definition clears
    // it.
    t->reportEngine.limitSelection = {"A000001"};
    load(3);
    const auto& info = t->reportEngine.reportInfo;
    EXPECT_EQ(info[0], core::fittedLine("\xA0TOSITE", 98));
    EXPECT_EQ(info[1], core::fittedLine("TILITYS", 27));
    EXPECT_EQ(info[2], "1");
    EXPECT_EQ(info[3], "58");
    EXPECT_EQ(info[4], "B");
    // The key is the number in three digits, the limit mask and the selection flags joined: "058",
    // "11111110" and "00000100".
    EXPECT_EQ(t->reports.reportSelectionKey, "0581111111000000100");
    EXPECT_EQ(t->reports.sortMark, 1);
    EXPECT_EQ(t->reports.rowDetailMode, 4);
    EXPECT_TRUE(t->reportEngine.limitSelection.empty());
    // With the limits remembered, the load brings back those of its number.
    t->registry.set("Asiakas", "RapoMuisti", "1");
    // The file is named by the report number in three digits. Its fourth line holds the remembered
    // key, which is selected again and ticks box 1; the "nul" lines before it select nothing.
    core::replaceTextFile(*t, t->workFolder + "rapo058.ini", "nul\r\nnul\r\nnul\r\nA000001\r\n");
    load(3);
    EXPECT_EQ(t->reportEngine.limitSelection.keys(), std::vector<std::string>{"A000001"});
    EXPECT_EQ(window().pvc[1].value(), ui::kChecked);
    t->registry.set("Asiakas", "RapoMuisti", "");

    // A number the catalogue no longer has empties the name, which keeps the focus.
    window().akoodi3.setText("VANHA");
    // Two reports fill records 1 to 4, so record 5 lies beyond the end of the catalogue.
    load(5);
    EXPECT_EQ(window().akoodi3.text(), "");
    EXPECT_EQ(window().chosenReportRecord(), "");
    EXPECT_EQ(t.driver.focusedName(), "akoodi3");
}

TEST_F(ReportWindowTest, DateKeysStepWithinTheJournalAndLeadOnToTheBoxes) {
    writeCatalogue({{.number = 15, .mask = "01010000"},
                    {.number = 9, .dateMode = "0"},
                    {.number = 68, .dateMode = "2"}});
    load(1);
    ReportWindow& w = window();
    struct Case {
        int field;
        int caret;
        int key;
        double day;
        int16_t help;
    };
    // The cases build on each other, and the caret tells what is stepped: day at 0, month at 4,
    // year at 7. The start goes from 40300 to 40299, then a month of 30 days back to 40269, which
    // is kLastDay - 31. A year less would fall before the journal, so it stops at 40000 with help
    // 46. Home then takes the end no lower than the start, which is 40001 by that time.
    const std::vector<Case> steps = {
        {0, 0, ui::kKeySubtract, kLastDay - 1, 39}, {0, 4, ui::kKeyMinus, kLastDay - 31, 39},
        {0, 7, ui::kKeySubtract, kFirstDay, 46},    {0, 0, ui::kKeyAdd, kFirstDay + 1, 39},
        {1, 0, ui::kKeyPlus, kLastDay, 46},         {1, 0, ui::kKeyHome, kFirstDay + 1, 46},
        {1, 3, ui::kKeyEnd, kLastDay, 46},          {0, 0, ui::kKeyEscape, kLastDay, 39},
        {0, 9, ui::kKeyPageUp, kLastDay, 39},
    };
    for (const Case& c : steps) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.key));
        w.pvmin[c.field].setFocus();
        w.pvmin[c.field].setSelStart(c.caret);
        t.driver.pressKey(c.key);
        EXPECT_EQ(testing_support::periodDayTag(w.shownDay(c.field)), core::dayNumberTag(c.day));
        EXPECT_EQ(w.pvmin[c.field].text(), core::formatDateLong(c.day));
        // The caret must stay where it was, or the next key press would step another part of the
        // date.
        EXPECT_EQ(w.pvmin[c.field].selStart(), c.caret);
        EXPECT_EQ(t->lastFieldHelp, c.help);
    }
    // A typed digit changes nothing; the field moves only by its step keys.
    t.driver.typeText("5");
    EXPECT_EQ(w.pvmin[0].text(), core::formatDateLong(kLastDay));

    // Enter walks start, end, the enabled boxes in their order and then the run.
    w.pvmin[0].setFocus();
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "pvmin(1)");
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(t.driver.focusedName(), "pvmin(0)");
    t.driver.pressKey(ui::kKeyDown);
    t.driver.pressKey(ui::kKeyDown);
    // The boxes are visited in an order of their own and not by number: 3, then 1, then 7, which
    // the mask's second position opened together with 1.
    EXPECT_EQ(t.driver.focusedName(), "pvc(3)");
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "pvc(1)");
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "pvc(7)");
    EXPECT_EQ(runs, 0);
    // Enter on the last enabled box reaches the run trigger. The count is checked just before and
    // after, so the run is tied to this key.
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    EXPECT_EQ(runs, 1);
    rapexit(*t, 1);

    // Date mode 0 keeps the single date on the journal's last day; report 68 may go 1800 days on.
    load(3);
    w.pvmin[4].setFocus();
    for (const int key : {ui::kKeyAdd, ui::kKeySubtract, ui::kKeyHome}) {
        t.driver.pressKey(key);
        EXPECT_EQ(testing_support::periodDayTag(w.shownDay(4)), core::dayNumberTag(kLastDay));
        EXPECT_EQ(t->lastFieldHelp, 46);
    }
    load(5);
    w.pvmin[4].setFocus();
    t.driver.pressKey(ui::kKeyEnd);
    // The single date of report 68 may pass the journal's end: 40300 + 1800 = 42100.
    EXPECT_EQ(testing_support::periodDayTag(w.shownDay(4)), core::dayNumberTag(kLastDay + 1800));
    // With no box enabled Enter runs at once; Up empties the name and goes back to it.
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    EXPECT_EQ(runs, 2);
    rapexit(*t, 1);
    w.pvmin[4].setFocus();
    w.akoodi3.setText("RAPORTTI");
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(t.driver.focusedName(), "akoodi3");
    EXPECT_EQ(w.akoodi3.text(), "");
    EXPECT_FALSE(w.pvmin[4].enabled());
}

TEST_F(ReportWindowTest, TheRunKeepsItsSettingsAndEndOnAnEmptyNameRepeatsThem) {
    // The reports begin at records 1 and 3. The first opens the boxes 1, 3 and 7; the second has
    // no limits, so nothing can be ticked for it.
    writeCatalogue({{.number = 15, .mask = "01010000", .name = "MYYNTI", .sortable = "1"},
                    {.number = 83, .mask = "00000000", .name = "BONUS"}});
    t->shopHeader1 = "KAUPPA";
    ReportWindow& w = window();
    w.akoodi3.setFocus();
    w.akoodi3.setText("MYYNTI");
    w.setChosenReportRecord("001");
    t.driver.pressKey(ui::kKeyReturn);
    w.pvmin[0].setFocus();
    t.driver.pressKey(ui::kKeySubtract);
    w.pvc[1].setValue(ui::kChecked);
    // Box 9 is not ticked, so this voucher must not limit the report, and the run is expected to
    // have dropped it.
    testing_support::chooseVoucher(t, " M000123          00000001 00000002");
    w.pvc[21].setFocus();

    const std::vector<std::string> last = *core::readTextLines(*t, t->programFolder + "Raport.ini");
    // Six lines: the chosen record, the name, the start, end and single dates as day numbers, and
    // the box to return to. The last is 1 here because box 1 was ticked; with nothing ticked it is
    // 21, the run trigger.
    EXPECT_EQ(last, (std::vector<std::string>{"001", "MYYNTI", " 40299", " 40300", " 40300", "1"}));
    EXPECT_TRUE(w.Picture2.visible());
    EXPECT_EQ(reports::chosenVoucherRow(*t), "");
    // The header, the statistics' total of no lines, and with a box ticked four blank lines and
    // the box's block of the limit summary.
    const std::vector<std::string> text = reportText();
    ASSERT_EQ(text.size(), 17u);
    EXPECT_EQ(text[9], std::string(98, '='));
    EXPECT_EQ(text[14], core::fittedLine(" RAJAUKSENA ON SEURAAVAT ASIAKKAAT", 98));
    // The first header line starts with the shop in 40 columns and goes on with the report name in
    // 27.
    EXPECT_EQ(text[0].substr(0, 40 + 27),
              core::fittedLine("KAUPPA", 40) + core::fittedLine("MYYNTI", 27));
    EXPECT_EQ(text[1].substr(39, 24), " 01.05.2010 - 02.05.2010");
    EXPECT_EQ(t->lastFieldHelp, 41);
    EXPECT_EQ(t.app.screen().mousePointer(), ui::kPointerDefault);

    // End on the empty name: the report, its dates and its box again.
    rapexit(*t, 1);
    w.akoodi3.setFocus();
    w.akoodi3.setText("");
    // Entering the name field has closed the boxes, so the tick and the focus found afterwards can
    // only come from the kept settings.
    EXPECT_FALSE(w.pvc[1].enabled());
    t.driver.pressKey(ui::kKeyEnd);
    EXPECT_EQ(w.akoodi3.text(), "MYYNTI");
    EXPECT_EQ(testing_support::periodDayTag(w.shownDay(0)), " 40299");
    EXPECT_EQ(w.pvmin[0].text(), "01.05.2010");
    EXPECT_EQ(t->periodDates.reportFrom, kLastDay - 1);
    EXPECT_EQ(t.driver.focusedName(), "pvc(1)");
    EXPECT_EQ(w.akoodi3.backColor(), ui::kWhite);

    // Torn or stale lines restore what they can and never run.
    struct Case {
        const char* content;
        const char* focus;
        int runs;
        const char* name;
        const char* startTag;
    };
    // An unreadable or missing date falls back to the journal's last day, and a good one, 40100,
    // is taken even when the rest is empty. Box 9 is not open for this report, so the focus goes
    // to its first box, 3. With 21 the focus lands on the trigger and the report runs. Record 009
    // is not in the catalogue, so the name is emptied and no date is shown.
    for (const Case& c :
         {Case{"001\r\nMYYNTI\r\nx\r\n", "pvc(3)", 0, "MYYNTI", " 40300"},
          Case{"001\r\nMYYNTI\r\n 40100\r\n\r\n\r\n9\r\n", "pvc(3)", 0, "MYYNTI", " 40100"},
          Case{"001\r\nMYYNTI\r\n\r\n\r\n\r\n21\r\n", "Picture2", 1, "MYYNTI", " 40300"},
          Case{"009\r\nPOISTUNUT\r\n", "akoodi3", 0, "", ""}}) {
        SCOPED_TRACE(c.content);
        // The runs add up over the whole test, so each case compares the difference.
        const int before = runs;
        core::replaceTextFile(*t, t->programFolder + "Raport.ini", c.content);
        w.akoodi3.setFocus();
        w.akoodi3.setText("");
        t.driver.pressKey(ui::kKeyEnd);
        EXPECT_EQ(t.driver.focusedName(), c.focus);
        EXPECT_EQ(runs - before, c.runs);
        EXPECT_EQ(testing_support::periodDayTag(w.shownDay(0)), c.startTag);
        // A run ends in the view, which leaving empties the name.
        if (c.runs > 0) rapexit(*t, 1);
        if (c.runs == 0) {
            EXPECT_EQ(platform::trimRight(w.akoodi3.text()), c.name);
        }
    }

    // The bonus report asks for the percent only when the setting gives none; box 9 unticked
    // forgets the chosen voucher.
    t.driver.whenModal("cdbon", [&] { t.driver.pressKey(ui::kKeyReturn); });
    // One dialog script serves both rounds. With "5" in the setting the dialog stays away; with an
    // empty setting it opens and the script answers it. The check for pending scripts after the
    // loop shows that it was really used.
    for (const char* bonus : {"5", ""}) {
        t->registry.set("Asiakas", "AsiakasBonus", bonus);
        w.akoodi3.setFocus();
        w.akoodi3.setText("BONUS");
        w.setChosenReportRecord("003");
        t.driver.pressKey(ui::kKeyReturn);
        w.pvc[21].setFocus();
        // The run took the percent given and unloaded the dialog.
        EXPECT_EQ(t->reportEngine.givenBonusPercent.given, bonus);
        EXPECT_EQ(t->reportEngine.run.bonusPercent,
                  platform::Currency::fromDouble(platform::leadingDecimal(bonus)));
        EXPECT_FALSE(t.app.existingForm<customers::BonusDialog>()->isLoaded());
        EXPECT_EQ(t->lastFieldHelp, 53);
        rapexit(*t, 1);
    }
    EXPECT_EQ(t.backend.pendingModalScripts(), 0);
    EXPECT_EQ(chosenVoucherRow(*t), "");
    EXPECT_EQ(*core::readTextLines(*t, t->programFolder + "Raport.ini"),
              (std::vector<std::string>{"003", "BONUS", " 40300", " 40300", " 40300", "21"}));
}

TEST_F(ReportWindowTest, ALockedReportTextRunsNothing) {
    writeCatalogue({{.number = 15, .mask = "01000000"}});
    load(1);
    // Holds the report text open with writing denied to others. The handle has to live until the
    // end of the test, because the lock goes with it.
    platform::File other =
        platform::File::open(t->workFolder + "DALMO.txt", platform::Access::ReadWrite,
                             platform::Share::DenyWrite, platform::Create::IfMissing);
    window().pvc[21].setFocus();
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, testing_support::numberedPrompt(126));
    EXPECT_EQ(t.driver.focusedName(), "pvmin(1)");
    EXPECT_EQ(runs, 0);
    // The settings file is missing too, so a refused run leaves nothing for End to repeat.
    EXPECT_FALSE(platform::fileExists(t->programFolder + "Raport.ini"));
}

// The card tables report runs from the window like any other: the header with its limit word,
// the cards in use, the closing blank line and the dashes, the bar full at the end.
TEST_F(ReportWindowTest, TheCardTablesReportListsTheCardsInUse) {
    t.hooks.printCardTables = cards::printCardTables;
    const std::string visa =
        testing_support::cardRangeLine("4", "VISA", "3", false, false, "", "", "VI");
    // Both cards have a range, but only "4" gets a line of terms below, so VISA counts as in use
    // and MASTERCARD must not appear in the report.
    const std::string master =
        testing_support::cardRangeLine("5", "MASTERCARD", "3", false, false, "", "", "MC");
    testing_support::writeBytes(t.folder->file("DALMO.009"), visa + "\r\n" + master + "\r\n");
    testing_support::writeBytes(t.folder->file("DALMO.011"),
                                testing_support::cardTermsLine("4", '3', "VI") + "\r\n");
    testing_support::writeBytes(t.folder->file("DALMO.008"), "VI: VISA\r\n");
    // The lookup lists are filled from the card files, so this comes after the files are written
    // and before the run.
    core::fillLookupLists(*t);
    writeCatalogue({{.number = 50, .mask = "00000000"}});
    load(1);
    window().pvc[21].setFocus();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(window().PB.value(), 100);
    const std::vector<std::string> text =
        core::readTextLines(*t, t->workFolder + "DALMO.txt").value_or(std::vector<std::string>{});
    ASSERT_GE(text.size(), 4U);
    EXPECT_NE(text[0].find("KÄYTÖSSÄ  "_w), std::string::npos) << text[0];
    const std::string inUse =
        testing_support::padded("4........    " + testing_support::padded("VISA", 32) +
                                    "   ..  ..  VI      ..  ..  LK        " + "KÄYTÖSSÄ"_w,
                                98);
    // Only the last three lines are compared whole: the one card in use, the blank line and the
    // dashes. What stands above them is left open except for the limit word in the first line.
    const std::vector<std::string> end(text.end() - 3, text.end());
    EXPECT_EQ(end, (std::vector<std::string>{inUse, std::string(98, ' '), std::string(98, '-')}));
    for (const std::string& line : text) EXPECT_EQ(line.find("MASTERCARD"), std::string::npos);
    rapexit(*t, 1);
}

TEST_F(ReportWindowTest, NameFieldKeys) {
    writeCatalogue({{.number = 15, .mask = "01000000"}});
    ReportWindow& w = window();
    load(1);
    // A tick, a name and a date are left behind on purpose, and the focus goes away and comes
    // back, so the checks below show what entering the name field clears.
    w.pvc[1].setValue(ui::kChecked);
    w.akoodi3.setText("VANHA");
    w.pvmin[0].setFocus();
    w.akoodi3.setFocus();
    // The focus starts afresh: nothing chosen and the first key replaces the name.
    EXPECT_EQ(enabledBoxes(), std::vector<int>{});
    EXPECT_EQ(w.pvc[1].value(), ui::kUnchecked);
    EXPECT_EQ(w.pvmin[0].text(), "");
    EXPECT_FALSE(w.pvmin[0].enabled());
    EXPECT_EQ(t->lastFieldHelp, 38);
    EXPECT_TRUE(w.Nuoli[15].visible());
    EXPECT_EQ(w.akoodi3.backColor(), ui::kBlack);
    // Escape, the last character typed, empties the field. The next text shows that the semicolon
    // is refused and the letters become capitals.
    t.driver.typeText("myy;ä\x1b"_w);
    EXPECT_EQ(w.akoodi3.text(), "");
    t.driver.typeText("myyä;"_w);
    EXPECT_EQ(w.akoodi3.text(), "MYYÄ"_w);
    t.driver.typeText(std::string(30, 'x'));
    // Four characters are there already and thirty more are typed, but the field stops at 25; the
    // backspace then leaves 24.
    EXPECT_EQ(platform::trim(w.akoodi3.text()).size(), 25u);
    t.driver.typeText("\b");
    EXPECT_EQ(w.akoodi3.text().size(), 24u);

    // Enter on an empty name shows the last report text, when there is one.
    w.akoodi3.setText("");
    // There is no report text in the work folder yet, so Enter shows nothing. Once a file of one
    // line exists, Down opens the view just as Enter would.
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_FALSE(w.Picture2.visible());
    core::replaceTextFile(*t, t->workFolder + "DALMO.txt", std::string(98, ' ') + "\r\n");
    t.driver.pressKey(ui::kKeyDown);
    EXPECT_TRUE(w.Picture2.visible());
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    t.driver.pressKey(ui::kKeyEscape);

    w.akoodi3.setFocus();
    w.akoodi3.setText("X");
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(w.akoodi3.text(), "");
    // The whole list is compared, so a module switch asked for twice or in another order fails as
    // well.
    EXPECT_EQ(jobs, (std::vector<int16_t>{4, 0}));
    // End on a name keeps it; a click on the arrow opens the list with the name as its text.
    w.akoodi3.setFocus();
    w.akoodi3.setText(" MYY ");
    t.driver.pressKey(ui::kKeyEnd);
    EXPECT_EQ(w.akoodi3.text(), " MYY ");
    t.driver.whenModal("cfhae", [&] {
        // The list gets the name without its outer blanks, while the field itself keeps them. The
        // kind "L" lasts only as long as the list is open and is empty again after it.
        EXPECT_EQ(t->search.searchFieldText, "MYY");
        EXPECT_EQ(t->search.searchKind, "L");
        t.driver.pressKey(ui::kKeyEscape);
    });
    t.driver.click(w.Nuoli[15]);
    EXPECT_EQ(t->search.searchKind, "");

    // Ctrl reaches the window only while no field has the focus: a dialog shown unasked would
    // find no script and fail the test.
    t.driver.pressKey('S', ui::kCtrlMask);
    int key = 'S';
    int shift = 0;
    // The window's handler is called directly, as a focused field would take the key. Without Ctrl
    // it must do nothing; with Ctrl it shows the seller dialog and sets the key to 0, so nothing
    // else acts on it.
    w.onKeyDown(key, shift);
    int sellerShown = 0;
    t.driver.whenModal("cdmja", [&] {
        ++sellerShown;
        t.driver.pressKey(ui::kKeyReturn);
    });
    shift = ui::kCtrlMask;
    w.onKeyDown(key, shift);
    EXPECT_EQ(sellerShown, 1);
    EXPECT_EQ(key, 0);
}

TEST_F(ReportWindowTest, ThePickUpNoticeInstallationRenamesTwoBoxes) {
    EXPECT_EQ(window().pvc[2].caption(), "Toimittajat");
    // The captions are set when the window loads, so it is unloaded before the variant changes and
    // loads again when a box is next asked for.
    window().unload();
    t->installationVariant = "ZUZEDIZ";
    EXPECT_EQ(window().pvc[2].caption(), "Noutoilmoitukset");
    EXPECT_EQ(window().pvc[8].caption(), "Toimeksiantajat");
    EXPECT_EQ(window().pvc[5].caption(), "Tuotteet");
}

TEST_F(ReportWindowTest, ReportNinehundredOneGivesItsHeading) {
    // Report 901 is second in the catalogue and no report has been chosen, so it has to be found
    // by its number. When the catalogue no longer has it, the heading left from the first call
    // must be emptied and not kept.
    writeCatalogue({{.number = 1}, {.number = 901, .heading = "NOUTO"}});
    window().rappo901(*t);
    EXPECT_EQ(t->reportEngine.reportInfo[0], core::fittedLine("NOUTO", 98));
    writeCatalogue({{.number = 1}});
    window().rappo901(*t);
    EXPECT_EQ(t->reportEngine.reportInfo[0], "");
}

}  // namespace
}  // namespace reports
