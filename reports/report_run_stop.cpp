// The two unseen stops of the report window, and the last run: pvc(20) goes back to the dates,
// pvc(21) runs the report, and End on an empty name repeats the run kept in Raport.ini.

#include <charconv>
#include <string>

#include "core/date_format.h"
#include "core/field_help.h"
#include "core/period_dates.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/report_service.h"
#include "core/till.h"
#include "customers/bonus_dialog.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/last_report_file.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/voucher_chooser.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace reports {

using namespace platform::literals;

namespace {

constexpr int kRowDetailBox = 9;

// A whole text that is a number, blanks around it ignored.
template <class T>
std::optional<T> numberIn(const std::string& text) {
    const std::string trimmed = platform::trim(text);
    T value{};
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

double& reportDay(core::PeriodDates& dates, int line) {
    return line == 0 ? dates.reportFrom : line == 1 ? dates.reportTo : dates.reportAsOfDate;
}

core::PeriodField reportField(int line) {
    return line == 0   ? core::PeriodField::ReportFrom
           : line == 1 ? core::PeriodField::ReportTo
                       : core::PeriodField::ReportAsOfDate;
}

}  // namespace

void ReportWindow::wireStops() {
    pvc.onGotFocus = [this](int box) {
        if (box == kBackStop) {
            Picture2.cls();
            lastDateField().setFocus();
        } else if (box == kRunStop) {
            runReportStop();
        } else {
            limitBoxGotFocus(box);
        }
    };
    pvc.onKeyDown = [this](int box, int& keyCode, int& shift) {
        if (box <= kRowDetailBox) limitBoxKeyDown(box, keyCode, shift);
    };
    pvc.onClick = [this](int box) {
        if (box <= kRowDetailBox) limitBoxClick(box);
    };
}

// What the next run offers first: the report, its period and the first box to stop on.
void ReportWindow::rememberLastReport() {
    LastReport last{chosenReportRecord(), akoodi3.text(), {}, "21"};
    for (const int line : {0, 1, 2}) {
        const std::optional<double> day = shownDays_.day(reportField(line));
        last.dayTags[line] = day ? core::dayNumberTag(*day) : std::string();
    }
    int firstEnabled = -1;
    for (int box = 0; box <= kRowDetailBox; ++box) {
        if (pvc[box].value() != ui::kUnchecked) {
            last.focusStop = std::to_string(box);
            break;
        }
        if (firstEnabled < 0 && pvc[box].enabled()) firstEnabled = box;
    }
    if (last.focusStop == "21" && firstEnabled >= 0) last.focusStop = std::to_string(firstEnabled);
    try {
        writeLastReport(till_, last);
    } catch (const platform::FileError& error) {
        // The run does not depend on it; only End on an empty name would miss it.
        till_.boxes.show(std::string(error.what()) +
                             ".\r\nRaportti ajetaan silti, mutta sen valinnat jäävät muistamatta "
                             "seuraavaa kertaa varten. Vapauta levytilaa tai tarkista levyn "
                             "yhteys."_w,
                         ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

// The bonus report runs with the percent of the settings, or one asked when none is set.
void ReportWindow::takeBonusPercent() {
    if (platform::leadingNumber(till_.reportEngine.reportInfo[3]) != kBonusReport) return;
    // Loaded whether asked or not: the run unloads it when it takes the percent.
    auto& bonus = app().form<customers::BonusDialog>();
    std::string percent = till_.registry.get("Asiakas", "AsiakasBonus");
    if (platform::leadingDecimal(percent) == 0) {
        percent = customers::askBonusPercent(bonus, *this).value_or(percent);
    }
    till_.reportEngine.givenBonusPercent = {percent};
}

void ReportWindow::runReportStop() {
    if (runningReportStop_) return;
    runningReportStop_ = true;
    struct RunEnd {
        bool& running;
        ~RunEnd() { running = false; }
    } runEnd{runningReportStop_};
    core::Till& till = till_;
    ui::Screen& screen = app().screen();
    akoodi3.setEnabled(true);
    if (core::isReportFileBusy(till) != 0) {
        screen.setMousePointer(ui::kPointerDefault);
        pvc[kBackStop].setFocus();
        return;
    }

    rememberLastReport();
    takeBonusPercent();
    screen.setMousePointer(ui::kPointerHourglass);
    refresh();
    if (pvc[kRowDetailBox].value() == ui::kUnchecked) forgetVoucherChoice(till);
    showReportView(till, 0);
    core::reportService(till).runReport(till);
    screen.setMousePointer(ui::kPointerDefault);
    // A run cancelled or cut short has left the view for the choice of a report, with its help.
    if (till.reportEngine.run.cancelled) return;
    core::showFieldHelp(till, till.reports.sortMark > 0 ? kHelpSortOrLeave : kHelpLeave);
}

void ReportWindow::restoreLastRun() {
    core::Till& till = till_;
    const auto last = readLastReport(till);
    if (!last) return;
    setChosenReportRecord(platform::trim(last->firstRecord));
    akoodi3.setText(last->name);
    rappo(till);
    if (chosenReportRecord().empty()) return;

    for (const int line : {0, 1, 2}) {
        const auto day = numberIn<double>(last->dayTags[line]);
        if (!day) continue;
        reportDay(till.periodDates, line) = *day;
        core::showPeriodDate(till, reportField(line), core::formatDateLong(*day), *day);
    }

    rapyht(till, 99);
    akoodi3.setBackColor(ui::kWhite);
    akoodi3.setForeColor(ui::kBlack);
    const auto stop = numberIn<int>(last->focusStop);
    if (stop && *stop == kRunStop) {
        pvc[kRunStop].setFocus();
        return;
    }
    // A stop that names no allowed box never runs the report.
    const bool allowed = stop && *stop >= 0 && *stop <= kRowDetailBox && pvc[*stop].enabled();
    const int box = allowed ? *stop : nextLimitStop(-1);
    if (box == kRunStop) {
        lastDateField().setFocus();
    } else {
        pvc[box].setFocus();
    }
}

}  // namespace reports
