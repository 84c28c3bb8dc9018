#pragma once
// The customer bonus percent of the bonus report as it was given: preset in the setting
// "AsiakasBonus" or typed at the prompt cdbon. The report's heading shows the text as given
// ("12.5" heads "12.5%"); the sums take its amount, none for a text that is not a plain number.

#include <string>

#include "platform/currency.h"

namespace reports::engine {

struct BonusPercent {
    std::string given;

    platform::Currency amount() const {
        return platform::Currency::parse(given).value_or(platform::Currency{});
    }
};

}  // namespace reports::engine
