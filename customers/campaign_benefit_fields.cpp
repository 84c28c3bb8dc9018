/*
 * Decides what the percent and price texts become when one of the two fields is left, without
 * touching a window. Both texts are parsed, the limits are tested, and then the field just left
 * wins over the other. The caller shows the message, moves the focus and writes the texts back.
 */
#include "customers/campaign_benefit_fields.h"

#include "core/amount_format.h"

namespace customers {
namespace {

// Text that does not parse counts as zero, and so is treated like an empty field.
platform::Currency benefitValueOf(const std::string& text) {
    return platform::Currency::parse(core::commaToPoint(text)).value_or(platform::Currency{});
}

}  // namespace

BenefitFieldsLeft leaveBenefitField(BenefitField left, const std::string& percentText,
                                    const std::string& priceText, platform::Currency maxPrice) {
    const platform::Currency zero{};
    const platform::Currency percent = benefitValueOf(percentText);
    const platform::Currency price = benefitValueOf(priceText);
    BenefitFieldsLeft result{core::Message::none, false, BenefitField::Price, percentText,
                             priceText};
    // Tested whichever field was left, and before the percent, so the price message comes first
    // when both are too large.
    if (price > platform::times(maxPrice, platform::Currency::fromUnits(100))) {
        result.message = core::Message::priceTooLarge;
        result.focusBack = true;
        return result;
    }
    if (left == BenefitField::Percent && percent > platform::Currency::fromUnits(100)) {
        result.message = core::Message::discountOverHundred;
        result.focusBack = true;
        result.focusField = BenefitField::Percent;
        return result;
    }
    // A price above zero drops the percent, but a zero price clears only itself and lets the
    // percent stand.
    if (left == BenefitField::Price) {
        if (price > zero) {
            result.percentText.clear();
            result.priceText = core::formatTwoDecimals(price);
        } else if (price == zero) {
            result.priceText.clear();
        }
    } else {
        if (percent > zero) result.priceText.clear();
        if (percent == zero) result.percentText.clear();
    }
    return result;
}

}  // namespace customers
