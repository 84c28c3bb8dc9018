// The purge limit date pvmix of the settings page "Tapahtumien poisto": nothing is typed into it;
// + and - step the part of the date under the caret, End and Home jump, and stepPeriodDate holds
// every step between the day before the journal's first record and today. Only a limit of today
// offers the stock and sales-account balances for resetting.

#include <string>

#include "admin/settings_window.h"
#include "core/date_format.h"
#include "core/period_dates.h"
#include "core/period_fields.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "ui/key_codes.h"

namespace admin {

namespace {

constexpr int16_t kHelpStepLimitDate = 39;
constexpr int16_t kPurgeLimitOperation = 6;
// Larger than the span between the limits in ordinary use, so one End or Home lands on a limit.
// From 05.07.2009, End asks for 3000 days more and stepPeriodDate stops it at today. The value
// must also fit the int16_t that stepLimitDate casts to.
constexpr int kJumpDays = 3000;
constexpr int kFirstResetBox = 10;
constexpr int kSecondResetBox = 11;
constexpr int kFirstDeleteBox = 12;

}  // namespace

void SettingsWindow::wireLimitDate() {
    pvmix.onGotFocus = [this] {
        showEditingColours(pvmix);
        till_.replaceOnFirstKey = core::TypeOver::Entered;
        enterField(kHelpStepLimitDate);
    };
    pvmix.onLostFocus = [this] {
        showNormalColours(pvmix);
        till_.replaceOnFirstKey = core::TypeOver::None;
    };
    pvmix.onKeyDown = [this](int& keyCode, int& shift) { limitDateKeyDown(keyCode, shift); };
    // The text changes only through code, so it stays in the form that limitDateChanged compares
    // with today.
    pvmix.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    pvmix.onChange = [this] {
        // The reset boxes are settled before the slip is composed again, so the preview sees their
        // new state.
        limitDateChanged();
        slipFollows(pvmix);
    };
}

void SettingsWindow::limitDateKeyDown(int& keyCode, int& /*shift*/) {
    const int key = keyCode;
    // Left and Right reach the text box itself, because the caret they move chooses the part that
    // + and - step.
    if (key == ui::kKeyLeft || key == ui::kKeyRight) return;
    keyCode = 0;
    switch (key) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            // The first reset box is enabled only for a limit of today; for an earlier limit the
            // focus goes past both reset boxes to box 12.
            Chk[Chk[kFirstResetBox].enabled() ? kFirstResetBox : kFirstDeleteBox].setFocus();
            return;
        case ui::kKeyUp:
            restoreDefaultLimitDate();
            focusOption(static_cast<int>(SettingsPage::Purge));
            return;
        case ui::kKeyEscape:
            restoreDefaultLimitDate();
            return;
        case ui::kKeyAdd:
        case ui::kKeyPlus:
            stepLimitDate(core::periodStepDays(pvmix.selStart()));
            return;
        case ui::kKeySubtract:
        case ui::kKeyMinus:
            stepLimitDate(-core::periodStepDays(pvmix.selStart()));
            return;
        case ui::kKeyEnd:
            stepLimitDate(kJumpDays);
            return;
        case ui::kKeyHome:
            stepLimitDate(-kJumpDays);
            return;
        default:
            return;
    }
}

void SettingsWindow::restoreDefaultLimitDate() {
    // With no earliest limit the stored day becomes 0, while showPeriodDate still receives the
    // empty optional and can tell the two apart.
    const double day = earliestPurgeLimit_.value_or(0);
    till_.periodDates.purgeLimitDate = day;
    core::showPeriodDate(till_, core::PeriodField::PurgeLimitDate, core::formatDateLong(day),
                         earliestPurgeLimit_);
}

void SettingsWindow::stepLimitDate(int days) {
    // The step rewrites the text, so the caret is put back; otherwise a second + could step
    // another part of the date.
    const int caret = pvmix.selStart();
    core::stepPeriodDate(till_, kPurgeLimitOperation, static_cast<int16_t>(days));
    pvmix.setSelStart(caret);
}

void SettingsWindow::limitDateChanged() {
    // wholeDay drops the time of day: a clock at 40310.5 compares as 12.05.2010.
    const bool today = pvmix.text() == core::formatDateLong(platform::wholeDay(till_.clock.now()));
    for (int box : {kFirstResetBox, kSecondResetBox}) {
        Chk[box].setEnabled(today);
        // A tick made under a limit of today must not survive a step back to an earlier day.
        if (!today) Chk[box].setValue(ui::kUnchecked);
    }
}

int32_t SettingsWindow::purgeLimitDay() const {
    return static_cast<int32_t>(shownDays_.dayOrZero(core::PeriodField::PurgeLimitDate));
}

}  // namespace admin
