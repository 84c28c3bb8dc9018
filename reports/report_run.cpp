/*
 * Carries the chosen report from its start to the finished text, or to an orderly stop. runReport
 * lets one run in at a time and turns a file error thrown by a step into a message, while
 * runReportSteps keeps the order: reset, journal selection if needed, preparation, header, body,
 * common end. The steps share till.reportEngine.run, whose report number, read at the start,
 * decides the later branches. A cancel is not thrown but read from run.cancelled or a hidden
 * pbframe, after the selection and after the body.
 */
#include "reports/report_run.h"

#include <algorithm>
#include <string>

#include "core/field_help.h"
#include "core/journal.h"
#include "core/kassa_window.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_run.h"
#include "reports/engine/report_text.h"
#include "reports/listing_report.h"
#include "reports/log_selection.h"
#include "reports/order_base.h"
#include "reports/report_header.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "reports/voucher_chooser.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace reports {

using namespace platform::literals;

namespace {

using engine::inRanges;
using engine::NumberRange;

constexpr int16_t kHelpRows = 95;  // "Rivien muodostus "
constexpr ui::Color kBlankFrame = 0x00C0C0C0;

// Both ends belong to a range, so {25, 25} is report 25 alone. No number stands in two of these
// tables, so the order of the tests in prepare does not matter; a number in none of them, such as
// 26, gets no help, count or key letter there.
constexpr NumberRange kSelectionRows[] = {
    {1, 7},     {25, 25},   {35, 35},   {47, 47},   {74, 74},   {78, 80},   {94, 95},  {99, 99},
    {101, 101}, {113, 115}, {121, 121}, {124, 124}, {126, 126}, {128, 129}, {142, 143}};
constexpr NumberRange kHelpOnly[] = {{8, 11}, {33, 34}, {48, 53}, {55, 55}, {76, 76}, {140, 140}};
constexpr NumberRange kItemRows[] = {{12, 14},   {16, 16},   {21, 24},   {46, 46},   {67, 68},
                                     {73, 73},   {84, 86},   {100, 100}, {102, 102}, {104, 104},
                                     {122, 123}, {125, 125}, {145, 145}};
constexpr NumberRange kCustomerPassIfRows[] = {{18, 18}, {37, 37}};
constexpr NumberRange kCustomerPass[] = {{54, 54}, {71, 71}};
constexpr NumberRange kSupplierPassIfRows[] = {{31, 31}, {38, 38}, {56, 56}};
constexpr NumberRange kSupplierPass[] = {{57, 57}, {72, 72}};

// Counts whole records only: 40 bytes at a record length of 18 give 2. A length of 0 or less gives
// 0.
int32_t recordsIn(core::Till& till, int slot, int64_t recordLength) {
    const int64_t length = platform::fileLength(till.dataFolder + core::coreFileName(till, slot));
    return length > 0 ? static_cast<int32_t>(length / recordLength) : 0;
}

void startRun(core::Till& till, ReportWindow& window) {
    engine::resetReportRun(till);
    auto& run = till.reportEngine.run;
    // A cancelled run or a settlement reprint returns before commonEnd closes these two files. The
    // selection slot must be free here, because prepare takes an open one as the selection of this
    // run.
    engine::closeReportText(till);
    till.files.close(engine::kSelectionSlot);
    run.blankLine = std::string(engine::kReportLineWidth, ' ');
    run.doubleRuleLine = std::string(engine::kReportLineWidth, '=');
    run.ruleLine = std::string(engine::kReportLineWidth, '-');
    run.reportLine = run.blankLine;
    run.noFigureText = "   \x01\x01\x01";
    run.noPercentText = "   @.@";
    run.noRatioText = "   \x01.\x01";
    run.firstPeriodSelections = 0;
    run.lineText.clear();
    run.rowPrintFlag = 0;
    run.partyKeyLetter.clear();
    run.progressCount = 0;
    run.progressExpected = 0;
    run.cancelled = false;
    run.itemIndexCount = recordsIn(till, core::kItemIndexSlot, 18);
    // Only as far as the last committed bracket: a voucher another till is writing is not counted
    // without its closing record.
    run.journalRecordCount = till.files.isOpen(core::kJournalSlot)
                                 ? core::committedLogRecordCount(till)
                                 : recordsIn(till, core::kJournalSlot, 104);
    // Text that does not start with a number gives 0, which has no report family: the header is
    // written and no body follows.
    run.reportNumber =
        static_cast<int16_t>(platform::leadingNumber(till.reportEngine.reportInfo[3]));
    const auto dayOf = [&](int field) { return platform::wholeDay(window.chosenDay(field)); };
    run.periodFirstDay = dayOf(0);
    run.periodLastDay = dayOf(1);
    run.perDay = dayOf(4);

    core::KassaWindow& kassa = core::kassaWindow(till);
    kassa.piFrame.setCaption("");
    kassa.piFrame.setForeColor(kBlankFrame);
    kassa.piFrame.setBackColor(kBlankFrame);
    kassa.Picture2.setBackColor(kBlankFrame);

    till.transactionTime = till.clock.now();
    // A sum, not a flag: two boxes with value 1 give 2, and no ticked box gives 0.
    run.anyLimitValue = 0;
    for (int box = 0; box <= 9; ++box) run.anyLimitValue += window.pvc[box].value();
    // Must be shown before the selection starts, since selectJournal and stillRunning take a
    // hidden frame for a cancel.
    window.pbframe.setVisible(true);
    window.refresh();
}

// The journal selection of a journal-based report; false when the user cancelled it.
bool selectJournal(core::Till& till, ReportWindow& window) {
    auto& run = till.reportEngine.run;
    SelectionArguments arguments = selectionArguments(till, run.reportNumber);
    const LogSelectionOutcome outcome =
        buildLogSelection(till, SelectionSetting::report, arguments.start, arguments.detailMode);
    // The selection lets window events through, and a cancel among them hides the frame. The
    // outcome is then partial, so nothing of it is told or kept.
    if (!window.pbframe.visible()) return false;
    tellLeftOutRecords(till, outcome.leftOut, outcome.undecodable);
    run.firstPeriodSelections = outcome.firstPeriodSelections;
    // If there is no selection file, an empty one is made, and the body then runs over no records.
    till.files.put(engine::kSelectionSlot,
                   platform::File::open(till.workFolder + "DALMOTAP.TMP", platform::Access::Read,
                                        platform::Share::DenyNone, platform::Create::IfMissing));
    return true;
}

void prepare(core::Till& till, ReportWindow& window) {
    auto& run = till.reportEngine.run;
    const int16_t number = run.reportNumber;
    const bool rowsTicked = window.pvc[kRowBox].value() != 0;
    if (inRanges(kSelectionRows, number)) {
        core::showFieldHelp(till, kHelpRows);
        // The selection file holds 4 bytes for each selected record, so three records make 12
        // bytes and an expected count of 3.
        run.progressExpected =
            till.files.isOpen(engine::kSelectionSlot)
                ? static_cast<double>(till.files.at(engine::kSelectionSlot).size() / 4)
                : 0;
    } else if (inRanges(kHelpOnly, number)) {
        core::showFieldHelp(till, kHelpRows);
    } else if (inRanges(kItemRows, number)) {
        core::showFieldHelp(till, kHelpRows);
        run.progressExpected = run.itemIndexCount;
    } else if (inRanges(kCustomerPassIfRows, number)) {
        // With the row box unticked the letter stays empty, as startRun left it; reports 54 and 71
        // get it either way.
        if (rowsTicked) run.partyKeyLetter = "A";
    } else if (inRanges(kCustomerPass, number)) {
        run.partyKeyLetter = "A";
    } else if (inRanges(kSupplierPassIfRows, number)) {
        if (rowsTicked) run.partyKeyLetter = "H";
    } else if (inRanges(kSupplierPass, number)) {
        run.partyKeyLetter = "H";
    } else if (number == 77 || number == 89 || number == 90 || number == 91) {
        core::showFieldHelp(till, kHelpEvents);
        // Maps 77 to mode 1, and 89, 90 and 91 to modes 2, 3 and 4.
        const int16_t mode = number == 77 ? 1 : static_cast<int16_t>(number - 87);
        buildOrderBase(till, mode);
    }
    window.refresh();
}

// Copies the texts into run, where the row test reads them without the dialog. An empty text sets
// no condition.
void readRowConditions(core::Till& till) {
    auto& run = till.reportEngine.run;
    auto& dialog = till.app->form<RowConditionsDialog>(till);
    run.rowSearchText = dialog.kysytxt[24].text();
    run.rowMinimumText = dialog.kysytxt[25].text();
    run.rowMaximumText = dialog.kysytxt[26].text();
}

void commonEnd(core::Till& till, ReportWindow& window) {
    auto& engine = till.reportEngine;
    const int16_t number = engine.run.reportNumber;
    window.rapo_raja_vie(till, number);
    if (engine.limitBoxStates[10] != 0) {
        for (int blank = 0; blank < 4; ++blank) engine::writeReportLine(till, "");
        // The call with 99 drops what the list showed before; the calls after it add one block for
        // each ticked box, with the row conditions last.
        window.rapyht(till, 99);
        for (int16_t box = 0; box <= 8; ++box) {
            if (engine.limitBoxStates[box] > 0) window.rapyht(till, box);
        }
        if (window.pvc[kRowBox].value() != 0) window.rapyht(till, kRowBox);
        // Rows 0 to 8 stay out of the text. With one ticked box whose block has three lines the
        // list has 12 rows, and rows 9 to 11 are written after the four blank lines.
        for (int row = 9; row < window.raplista.listCount(); ++row) {
            engine::writeReportLine(till, window.raplista.list(row));
        }
    }
    // Closing writes out the pending lines and takes away the unfinished mark. It must come before
    // the view is filled, because the view counts no lines in a marked text.
    engine::closeReportText(till);
    till.files.close(engine::kSelectionSlot);
    scrollReportView(till, 0);
}

// Whether the run goes on after a step that may have been cancelled.
bool stillRunning(const ReportWindow& window, const engine::ReportRunState& run) {
    return !run.cancelled && window.pbframe.visible();
}

// Clears the flag on every way out, a return or an exception alike. Copying is ruled out because
// the end of a copy would clear the flag while the run still goes on.
struct RunningMark {
    explicit RunningMark(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningMark() { flag_ = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
    bool& flag_;
};

}  // namespace

namespace {

void runReportSteps(core::Till& till) {
    auto& run = till.reportEngine.run;
    ReportWindow& window = reportWindow(till);
    startRun(till, window);
    if (till.reportEngine.reportInfo[2] == "1" && !selectJournal(till, window)) return;
    // The selection has already moved the bar. Progress compares each new percent with this one
    // and lets events through only on a change, so the body has to start from what the bar shows
    // now.
    run.shownPercent = window.PB.value();
    prepare(till, window);
    writeReportHeader(till, run.reportNumber);
    readRowConditions(till);

    const engine::ReportFamily family = engine::reportFamily(run.reportNumber);
    if (family == engine::ReportFamily::listing ||
        family == engine::ReportFamily::settlementReprint) {
        runListingReport(till, run.reportNumber);
    } else if (family != engine::ReportFamily::none) {
        engine::runReportFamily(till, family, run.reportNumber);
    }
    // A settlement reprint shows itself, so it skips the remembered limits, the limit summary and
    // the report view of commonEnd.
    if (family == engine::ReportFamily::settlementReprint) return;
    // A body cancelled on its way has left the report view: its partial text is not shown.
    if (!stillRunning(window, run)) return;
    commonEnd(till, window);
}

// A run cut by a file error: the text it gathered is dropped unwritten (the disk would refuse it
// again) and the window is left as a cancelled run leaves it, for a report to be chosen and run.
void endCutRun(core::Till& till) {
    auto& run = till.reportEngine.run;
    run.reportTextPending.clear();
    run.reportTextWriting = false;
    // Closed directly in the file table, because closeReportText would declare the text finished;
    // a text marked unfinished keeps its mark for later readers.
    till.files.close(engine::kReportTextSlot);
    till.files.close(engine::kSelectionSlot);
    // ReportWindow::runReportStop reads this after the run and then leaves out the help that
    // belongs to a finished report.
    run.cancelled = true;
    engine::ReportRunView* view = till.reportEngine.runView;
    if (view == nullptr) return;
    // As a new report is chosen after one: the name field takes the focus once the window is in
    // front.
    core::switchModule(till, core::kReportsJob);
    view->leaveCancelledRun(till);
}

}  // namespace

void runReport(core::Till& till) {
    auto& run = till.reportEngine.run;
    // Window events handled during a run can reach the run stop again; that inner call ends here.
    // The test must come before the mark, whose destructor would otherwise clear the flag of the
    // outer run.
    if (run.running) return;
    const RunningMark mark(run.running);
    try {
        runReportSteps(till);
    } catch (const platform::FileError& error) {
        // Files and window are put in order before the box opens. The mark outlives the catch
        // block, so a run asked for while the box is up starts nothing.
        endCutRun(till);
        if (error.isSharingConflict()) {
            // A file another till holds past every wait: the report is tried again once that
            // till has let it go.
            till.boxes.show(
                std::string(error.what()) + ".\r\nRaporttia ei tehty. Yritä myöhemmin uudelleen."_w,
                ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
            return;
        }
        // A report changes nothing of the data set: a file it cannot read or write (its text, its
        // selection, an export) cuts the run, and nothing else is lost.
        till.boxes.show("Raporttia ei voitu tehdä: "_w + error.what() +
                            ".\r\nRaportti jäi kesken, eikä sitä näytetä. Myynnit ja muut "
                            "tiedot ovat ennallaan. Korjaa syy, esimerkiksi vapauta levytilaa tai "
                            "tarkista levyn yhteys, ja aja raportti uudelleen."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

// Reports not named here keep the defaults, the report period and detail mode 0; 131 and 140, on
// either side of the year-back range, are among them.
SelectionArguments selectionArguments(core::Till& till, int16_t reportNumber) {
    SelectionArguments arguments;
    if (reportNumber == 58 || reportNumber == 97 || reportNumber == 98) {
        if (!chosenVoucherRow(till).empty()) arguments.start = kChosenVoucher;
        if (reportNumber == 58) {
            // Only the exact word gives mode 1: a trailing blank or capital letters give 0.
            arguments.detailMode = till.registry.get("Asiakas", "LaskuMuoto") == "Lähete"_w ? 1 : 0;
        } else {
            arguments.detailMode = static_cast<int16_t>(reportNumber == 97 ? 2 : 3);
        }
    } else if (reportNumber >= 132 && reportNumber <= 139) {
        arguments.start = kYearBack;
        arguments.detailMode = 9;
    }
    return arguments;
}

}  // namespace reports
