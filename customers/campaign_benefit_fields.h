#pragma once
// Leaving the percent or the price field of the campaign window: a campaign holds a percent or a
// price, never both, and neither beyond what the till accepts.

#include <cstdint>
#include <string>

#include "core/message_numbers.h"
#include "platform/currency.h"

namespace customers {

enum class BenefitField { Percent, Price };

// What leaving a field does: the message to show (none) and whether the focus goes back (to the
// price field for a price beyond the limit, to the percent field for a percent above 100),
// else the two texts the fields then show.
struct BenefitFieldsLeft {
    core::Message message = core::Message::none;
    bool focusBack = false;
    BenefitField focusField = BenefitField::Price;
    std::string percentText;
    std::string priceText;
};

// `maxPrice` is the control record's input limit of a price; a campaign price may be up to 100
// times it. A percent above 100 would price the goods below nothing.
BenefitFieldsLeft leaveBenefitField(BenefitField left, const std::string& percentText,
                                    const std::string& priceText, platform::Currency maxPrice);

}  // namespace customers
