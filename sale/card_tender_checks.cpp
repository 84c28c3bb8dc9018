/*
 * Decides from plain values alone whether a card may go on and what an imprinted card pays,
 * leaving it to the callers to show the messages and write the amounts. The first check that fails
 * names the refusal, and the later ones are not reached.
 */
#include "sale/card_tender_checks.h"

#include "platform/text.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr std::size_t kLongestTypedNumber = 19;

}  // namespace

core::Message cardTenderRefusal(const CardTenderFacts& facts) {
    if (facts.settlementBank == 0) return core::Message::cardPaymentsOffWithoutBank;
    if (!facts.blacklistFilePresent) return core::Message::blacklistMissingAtPayment;
    const bool typed = facts.code == PaymentCode::TypedCard;
    // 19 characters pass and 20 are refused; a swiped track is not measured.
    if (typed && facts.entry.size() > kLongestTypedNumber) return core::Message::cardNumberTooLong;
    if (!facts.paymentOnlyMode) return core::Message::none;
    if (const core::Message refused = moneyOnlyCardRefusal(facts.frame, facts.totalToPay);
        refused != core::Message::none) {
        return refused;
    }
    if (facts.partAmountTyped) return core::Message::exactAmountOnly;
    if (typed) return core::Message::cardMustBeRead;
    return core::Message::none;
}

core::Message moneyOnlyCardRefusal(core::PaymentFrameKind frame, platform::Currency totalToPay) {
    if (frame == core::PaymentFrameKind::CashDeposit) return core::Message::noCardForCashDeposit;
    // Exactly 2000 still passes.
    if (totalToPay > platform::Currency::fromUnits(2000))
        return core::Message::cardPaymentOverLimit;
    return core::Message::none;
}

bool isImprintedCard(PaymentCode code) {
    return code == PaymentCode::BankCardImprint || code == PaymentCode::CreditCardImprint;
}

ImprintedCardAmounts imprintedCardAmounts(platform::Currency exactTotal,
                                          platform::Currency totalToPay,
                                          platform::Currency partAmount) {
    const platform::Currency card = partAmount == platform::Currency{} ? exactTotal : partAmount;
    // A part amount equal to the exact total also counts as the whole voucher. With 12.33 exact
    // and 12.35 to pay, no part gives 12.33 and a difference of 0, while a part of 10.00 gives
    // 10.00 and -2.35.
    if (card == exactTotal) return {card, platform::Currency{}, true};
    return {card, card - totalToPay, false};
}

}  // namespace sale
