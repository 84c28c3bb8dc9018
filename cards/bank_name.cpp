/*
 * Looks up a bank's name by its connection code in the till's table, and tells domestic codes from
 * others by their digits.
 */
#include "cards/bank_name.h"

#include <optional>

#include "core/till.h"
#include "platform/text.h"

namespace cards {

namespace {
constexpr int16_t kBankCodeLength = 2;
// With the code in columns 1-2 and ": " in 3-4, the name starts here.
constexpr long kBankNameColumn = 5;
}  // namespace

std::string lookUpBankName(core::Till& till, const std::string& code) {
    if (platform::trim(code).empty()) return {};
    const std::optional<std::string> line =
        till.cardTables.bankCodes.findLine(code, kBankCodeLength);
    if (!line) return {};
    return platform::trimRight(platform::mid(*line, kBankNameColumn));
}

bool isDomesticBankCode(const std::string& code) {
    const std::string kept = platform::trim(code);
    return kept.empty() || (platform::isDigit(kept.front()) && platform::isDigit(kept.back()));
}

}  // namespace cards
