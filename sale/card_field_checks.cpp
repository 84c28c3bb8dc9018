#include "sale/card_field_checks.h"

#include "cards/card_number.h"
#include "platform/text.h"

namespace sale {

namespace {

constexpr int16_t kNoAuthorisationCode = 60;
constexpr int16_t kBadBankCardCode = 61;
constexpr int16_t kOwnRiskNotAllowed = 136;
constexpr std::size_t kBankCardCodeLength = 6;

}  // namespace

bool isExpiryEntryAccepted(const std::string& expiry) {
    const std::string month = platform::left(expiry, 2);
    const std::string year = platform::right(expiry, 2);
    return month >= "01" && month <= "12" && year >= "00" && year <= "99";
}

int16_t authorisationCodeRefusal(const AuthorisationCodeFacts& facts) {
    if (platform::trim(facts.code).empty()) return kNoAuthorisationCode;
    if (facts.code.starts_with("9999")) return facts.ownRiskRefused ? kOwnRiskNotAllowed : 0;
    if (!facts.bankCard) return 0;
    const std::string code = platform::trimRight(facts.code);
    if (code.size() != kBankCardCodeLength || !cards::checkLuhnDigit(code)) {
        return kBadBankCardCode;
    }
    return 0;
}

}  // namespace sale
