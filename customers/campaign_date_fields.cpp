// The campaign's dates pvmin(3), the first day, and pvmin(2), the last: nothing is typed into
// them; + and - step the part of the date under the caret, Home and End jump to the limits, and
// stepPeriodDate holds every step between the first and the last benefit day.

#include <cstdint>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/period_dates.h"
#include "core/period_fields.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "platform/text.h"
#include "ui/key_codes.h"

namespace customers {

namespace {

constexpr int16_t kHelpCampaignDate = 39;
constexpr int kCampaignDateJump = 30000;
constexpr int kStartDate = 3;
constexpr int kEndDate = 2;

}  // namespace

void BenefitWindow::wireDateFields() {
    pvmin.onGotFocus = [this](int field) { dateGotFocus(field); };
    pvmin.onLostFocus = [this](int field) { core::colourForFocus(pvmin[field], false); };
    pvmin.onKeyDown = [this](int field, int& keyCode, int& shift) {
        dateKeyDown(field, keyCode, shift);
    };
    pvmin.onKeyPress = [](int /*field*/, int& keyAscii) { keyAscii = 0; };
}

void BenefitWindow::dateGotFocus(int field) {
    core::showFieldHelp(till_, kHelpCampaignDate);
    core::colourForFocus(pvmin[field], true);
    colourFrames(Ale2fra);
    asekuitti(till_);
    aseyht(till_, 1);
    asenayta();
}

void BenefitWindow::stepDate(int field, int days) {
    ui::TextBox& date = pvmin[field];
    const int caret = date.selStart();
    core::stepPeriodDate(till_, static_cast<int16_t>(field), static_cast<int16_t>(days));
    date.setSelStart(caret);
}

// The last day of the report window's period, as that window shows it. The date the field steps
// from stays its own.
void BenefitWindow::takeReportEndDate(int field) {
    if (const ui::TextBox* reportEnd = core::periodDateField(till_, core::PeriodField::ReportTo)) {
        pvmin[field].setText(reportEnd->text());
        shownDays_.set(
            field == kEndDate ? core::PeriodField::BenefitEnd : core::PeriodField::BenefitStart,
            core::shownPeriodDay(till_, core::PeriodField::ReportTo));
    }
}

void BenefitWindow::dateKeyDown(int field, int& keyCode, int& /*shift*/) {
    const int key = keyCode;
    if (key == ui::kKeyLeft || key == ui::kKeyRight) return;
    keyCode = 0;
    if (key == ui::kKeyAdd || key == ui::kKeyPlus) {
        stepDate(field, core::periodStepDays(pvmin[field].selStart()));
    } else if (key == ui::kKeySubtract || key == ui::kKeyMinus) {
        stepDate(field, -core::periodStepDays(pvmin[field].selStart()));
    } else if (key == ui::kKeyEnd) {
        stepDate(field, kCampaignDateJump);
    } else if (key == ui::kKeyHome) {
        stepDate(field, -kCampaignDateJump);
    } else if (key == ui::kKeyEscape) {
        takeReportEndDate(field);
    } else if (key == ui::kKeyReturn || key == ui::kKeyDown) {
        if (field == kStartDate) {
            pvmin[kEndDate].setFocus();
        } else if (endsBeforeStart()) {
            core::showMessage(till_, core::Message::endBeforeStart);
        } else {
            hetu[0].setFocus();
        }
    } else if (key == ui::kKeyUp) {
        if (field == kEndDate) {
            pvmin[kStartDate].setFocus();
        } else {
            akoodi4.setText("");
            akoodi4.setFocus();
        }
    }
}

// Whole days compared, as the campaign file keeps them.
bool BenefitWindow::endsBeforeStart() const {
    return static_cast<long>(shownDays_.dayOrZero(core::PeriodField::BenefitEnd)) <
           static_cast<long>(shownDays_.dayOrZero(core::PeriodField::BenefitStart));
}

}  // namespace customers
