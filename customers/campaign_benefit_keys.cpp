// The campaign's benefit: a discount percent hetu(0) or a campaign price hetu(1), never both.

#include <cstdint>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "customers/campaign_benefit_fields.h"
#include "customers/campaign_typing.h"
#include "platform/currency.h"
#include "ui/key_codes.h"

namespace customers {

namespace {

constexpr int16_t kHelpBenefit = 44;
constexpr int kPercentField = 0;
constexpr int kPriceField = 1;

// An empty or unreadable field counts as zero, so that the two fields can be added to see whether
// there is a benefit.
platform::Currency benefitValue(const ui::TextBox& field) {
    return platform::Currency::parse(field.text()).value_or(platform::Currency{});
}

}  // namespace

// Both fields share one set of handlers, and the index passed along tells the percent from the
// price.
void BenefitWindow::wireBenefitFields() {
    hetu.onGotFocus = [this](int field) { benefitGotFocus(field); };
    hetu.onLostFocus = [this](int field) { benefitLostFocus(field); };
    hetu.onKeyDown = [this](int field, int& keyCode, int& shift) {
        benefitKeyDown(field, keyCode, shift);
    };
    hetu.onKeyPress = [](int /*field*/, int& keyAscii) {
        keyAscii = campaignBenefitChar(keyAscii);
    };
}

void BenefitWindow::benefitGotFocus(int field) {
    core::showFieldHelp(till_, kHelpBenefit);
    core::colourForFocus(hetu[field], true);
    colourFrames(ale3fra);
    haku.setVisible(false);
    Nuoli[0].setVisible(false);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    aseyht(till_, 1);
    asenayta();
}

// Enter and Down walk from the percent to the price and on to the limit boxes; Up walks back to
// the percent and then to the last day. Handled keys are set to 0 so that the text box does not
// act on them too. The limits are not tested here: moving the focus raises benefitLostFocus, which
// does that.
void BenefitWindow::benefitKeyDown(int field, int& keyCode, int& /*shift*/) {
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            keyCode = 0;
            if (field == kPercentField) {
                hetu[kPriceField].setFocus();
                return;
            }
            // Only a word: the campaign without a benefit is refused when it is saved.
            if (benefitValue(hetu[kPercentField]) + benefitValue(hetu[kPriceField]) ==
                platform::Currency{})
                core::showMessage(till_, core::Message::campaignWithoutBenefit);
            pvc[kFirstLimitBox].setFocus();
            return;
        case ui::kKeyUp:
            keyCode = 0;
            if (field == kPriceField) {
                hetu[kPercentField].setFocus();
            } else {
                pvmin[2].setFocus();
            }
            return;
        case ui::kKeyEscape:
            keyCode = 0;
            hetu[field].setText("");
            return;
        // Left keeps its code and skips keepOrTypeOver, so the box handles it as a plain caret
        // move.
        case ui::kKeyLeft:
            return;
        default:
            keepOrTypeOver(hetu[field], keyCode);
    }
}

// Passes both texts on, because leaving one field can empty the other: a percent of 10 clears a
// price of 19.90.
void BenefitWindow::benefitLostFocus(int field) {
    core::colourForFocus(hetu[field], false);
    const BenefitFieldsLeft left = leaveBenefitField(
        field == kPercentField ? BenefitField::Percent : BenefitField::Price,
        hetu[kPercentField].text(), hetu[kPriceField].text(), till_.controlRecord.maxPrice);
    if (left.message != core::Message::none) core::showMessage(till_, left.message);
    // The texts are not written back on a refusal, so the user can correct what was typed. The
    // focus may go to the other field: leaving the percent while the price is too large leads to
    // the price.
    if (left.focusBack) {
        hetu[left.focusField == BenefitField::Percent ? kPercentField : kPriceField].setFocus();
        return;
    }
    hetu[kPercentField].setText(left.percentText);
    hetu[kPriceField].setText(left.priceText);
}

}  // namespace customers
