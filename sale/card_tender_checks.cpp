#include "sale/card_tender_checks.h"

#include "platform/text.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr int16_t kNoCardSettlement = 82;
constexpr int16_t kNoBlacklist = 100;
constexpr int16_t kTypedNumberTooLong = 55;
constexpr int16_t kCardInCashDeposit = 150;
constexpr int16_t kMoneyOnlyAboveLimit = 145;
constexpr int16_t kPartAmountInMoneyOnly = 142;
constexpr int16_t kTypedCardInMoneyOnly = 143;
constexpr std::size_t kLongestTypedNumber = 19;

}  // namespace

int16_t cardTenderRefusal(const CardTenderFacts& facts) {
    if (facts.settlementBank == 0) return kNoCardSettlement;
    if (!facts.blacklistFilePresent) return kNoBlacklist;
    const bool typed = facts.code == PaymentCode::TypedCard;
    if (typed && facts.entry.size() > kLongestTypedNumber) return kTypedNumberTooLong;
    if (!facts.paymentOnlyMode) return 0;
    if (const int16_t refused = moneyOnlyCardRefusal(facts.frameCaption, facts.totalToPay)) {
        return refused;
    }
    if (facts.partAmountTyped) return kPartAmountInMoneyOnly;
    if (typed) return kTypedCardInMoneyOnly;
    return 0;
}

int16_t moneyOnlyCardRefusal(const std::string& frameCaption, platform::Currency totalToPay) {
    if (frameCaption == "Käteispano"_w) return kCardInCashDeposit;
    if (totalToPay > platform::Currency::fromUnits(2000)) return kMoneyOnlyAboveLimit;
    return 0;
}

bool isImprintedCard(PaymentCode code) {
    return code == PaymentCode::BankCardImprint || code == PaymentCode::CreditCardImprint;
}

ImprintedCardAmounts imprintedCardAmounts(platform::Currency exactTotal,
                                          platform::Currency totalToPay,
                                          platform::Currency partAmount) {
    const platform::Currency card = partAmount == platform::Currency{} ? exactTotal : partAmount;
    if (card == exactTotal) return {card, platform::Currency{}, true};
    return {card, card - totalToPay, false};
}

}  // namespace sale
