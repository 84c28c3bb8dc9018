// The date fields of the report window: pvmin(0) and pvmin(1) for a period, pvmin(4) for a single
// date. Nothing is typed into them; + and - step the part of the date under the caret, and every
// step is held inside the journal's days by stepPeriodDate.

#include <algorithm>
#include <cstdint>

#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/period_dates.h"
#include "core/till.h"
#include "reports/report_window.h"
#include "ui/key_codes.h"

namespace reports {

namespace {

constexpr int16_t kHelpStepDate = 39;
constexpr int kJumpDays = 3000;

double dateOf(const core::Till& till, int field) {
    const core::PeriodDates& p = till.periodDates;
    return field == 0 ? p.reportFrom : field == 1 ? p.reportTo : p.reportAsOfDate;
}

bool isPlus(int keyCode) {
    return keyCode == ui::kKeyAdd || keyCode == ui::kKeyPlus;
}

bool isMinus(int keyCode) {
    return keyCode == ui::kKeySubtract || keyCode == ui::kKeyMinus;
}

}  // namespace

void ReportWindow::wireDateFields() {
    pvmin.onGotFocus = [this](int field) { dateGotFocus(field); };
    pvmin.onLostFocus = [this](int field) {
        pvmin[field].setBackColor(ui::kWhite);
        pvmin[field].setForeColor(ui::kBlack);
    };
    pvmin.onKeyDown = [this](int field, int& keyCode, int& shift) {
        dateKeyDown(field, keyCode, shift);
    };
    // The date changes only by keys.
    pvmin.onKeyPress = [](int /*field*/, int& keyAscii) { keyAscii = 0; };
}

void ReportWindow::dateGotFocus(int field) {
    core::showFieldHelp(till_, kHelpStepDate);
    ui::TextBox& date = pvmin[field];
    date.setTabIndex(0);
    date.setBackColor(ui::kBlack);
    date.setForeColor(ui::kWhite);
    lpvframe.setForeColor(core::frameCaptionColour(till_));
    lpkframe.setForeColor(*ui::qbColor(1));
    lehframe.setForeColor(*ui::qbColor(1));
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    rapkuitti(till_);
    rapyht(till_, 99);
    rapnayta(till_);
}

void ReportWindow::stepDate(int field, int days) {
    ui::TextBox& date = pvmin[field];
    const int caret = date.selStart();
    core::stepPeriodDate(till_, static_cast<int16_t>(field), static_cast<int16_t>(days));
    date.setSelStart(caret);
}

void ReportWindow::dateKeyDown(int field, int& keyCode, int& /*shift*/) {
    const int key = keyCode;
    if (key == ui::kKeyLeft || key == ui::kKeyRight) return;
    keyCode = 0;
    if (isPlus(key) || isMinus(key)) {
        const int days = core::periodStepDays(pvmin[field].selStart());
        stepDate(field, isPlus(key) ? days : -days);
    } else if (key == ui::kKeyEnd) {
        stepDate(field, kJumpDays);
    } else if (key == ui::kKeyHome) {
        stepDate(field, -kJumpDays);
    } else if (key == ui::kKeyEscape && field != 1) {
        // The start of a one-day period, or the single day, at the end date.
        const double apart =
            std::clamp(till_.periodDates.reportTo - dateOf(till_, field),
                       static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX));
        stepDate(field, static_cast<int>(apart));
    } else if (key == ui::kKeyReturn || key == ui::kKeyDown) {
        if (field == 0) {
            rapyht(till_, 99);
            pvmin[1].setFocus();
        } else {
            focusNextLimitStop(till_, -1);
        }
    } else if (key == ui::kKeyUp) {
        if (field == 1) {
            pvmin[0].setFocus();
        } else {
            akoodi3.setText("");
            setChosenReportRecord("");
            akoodi3.setFocus();
        }
    }
}

}  // namespace reports
