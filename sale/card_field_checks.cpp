/*
 * Judges the texts of two card fields without touching the window: the expiry by comparing
 * characters, the code by tests of which the first that applies decides.
 */
#include "sale/card_field_checks.h"

#include "cards/card_number.h"
#include "platform/text.h"

namespace sale {

namespace {

constexpr std::size_t kBankCardCodeLength = 6;

}  // namespace

bool isExpiryEntryAccepted(const std::string& expiry) {
    const std::string month = platform::left(expiry, 2);
    const std::string year = platform::right(expiry, 2);
    return month >= "01" && month <= "12" && year >= "00" && year <= "99";
}

core::Message authorisationCodeRefusal(const AuthorisationCodeFacts& facts) {
    if (platform::trim(facts.code).empty()) return core::Message::authorisationCodeMissing;
    // Must precede the bank card rules, which would refuse "9999" for its length.
    if (facts.code.starts_with("9999"))
        return facts.ownRiskRefused ? core::Message::ownRiskRefused : core::Message::none;
    if (!facts.bankCard) return core::Message::none;
    // "123455  " counts as six characters; leading blanks are kept.
    const std::string code = platform::trimRight(facts.code);
    if (code.size() != kBankCardCodeLength || !cards::checkLuhnDigit(code)) {
        return core::Message::authorisationCodeInvalid;
    }
    return core::Message::none;
}

}  // namespace sale
