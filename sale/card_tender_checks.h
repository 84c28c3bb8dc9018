#pragma once
// Whether the till can take a typed or swiped card at all, checked before the card is handed to
// the card module: card settlement set up, the blacklist present, a plausible typed number, and
// the limits of a money-only voucher. Each refusal is a numbered message and writes nothing.

#include <cstdint>
#include <string>

#include "core/message_numbers.h"
#include "core/payment_frame_kind.h"
#include "platform/currency.h"
#include "sale/payment_codes.h"

namespace sale {

struct CardTenderFacts {
    PaymentCode code = PaymentCode::TypedCard;
    // The paid field's entry (the number typed or the track read).
    std::string entry;
    // The settlement bank of the bank settings; 0 when card payments are not set up.
    long settlementBank = 0;
    bool blacklistFilePresent = false;
    // The payment frame handles money without goods.
    bool paymentOnlyMode = false;
    // What the payment frame takes, e.g. a cash deposit.
    core::PaymentFrameKind frame = core::PaymentFrameKind::Payment;
    platform::Currency totalToPay;
    // A part amount was typed before "/".
    bool partAmountTyped = false;
};

// The numbered message that refuses the card, in the order the checks run; none when it may go
// on.
core::Message cardTenderRefusal(const CardTenderFacts& facts);

// What refuses any card in a money-only voucher: a cash deposit, or a total above 2000; none
// when the card may go on.
core::Message moneyOnlyCardRefusal(core::PaymentFrameKind frame, platform::Currency totalToPay);

// "PK" or "LK": the card was run through the imprinter.
bool isImprintedCard(PaymentCode code);

// A card payment taken on a paper voucher ("PK", "LK"): the card pays the part amount typed
// before "/", or the exact total when none was typed.
struct ImprintedCardAmounts {
    platform::Currency cardAmount;
    // Card amount less the total to pay; below 0 while more is to be paid.
    platform::Currency tenderDifference;
    // The card pays the whole voucher, so the voucher takes no cash rounding: the total to pay
    // becomes the exact total.
    bool wholeVoucher = false;
};

ImprintedCardAmounts imprintedCardAmounts(platform::Currency exactTotal,
                                          platform::Currency totalToPay,
                                          platform::Currency partAmount);

}  // namespace sale
