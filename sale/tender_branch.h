#pragma once
// What the tender step hands to its branches and how a branch tells the step to go on. Each
// branch (cash, cards, EMV, stored documents, account and other method) works on the amounts
// read once at the start of the step and answers how the step ends.

#include <cstdint>
#include <string>

#include "core/message_numbers.h"
#include "platform/currency.h"
#include "sale/payment_codes.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

struct TenderStep {
    PaymentCode code = PaymentCode::Cash;
    // The paid field's text once the part amount before a "/" is taken off.
    std::string entry;
    // The voucher's total to the cent.
    platform::Currency exactTotal;
    // The amount typed before a "/"; 0 when none was typed.
    platform::Currency partAmount;
    // Ten times the exact total, but never under 2000 for a voucher under 100.
    platform::Currency cashLimit;
    // An account or document code decided the payment code.
    bool accountOrDocument = false;
    // What the card paid less the total to pay; a card branch that takes less than the total
    // leaves it below 0 and the closing sequence tells the cashier.
    platform::Currency tenderDifference;
    // What the paid field's label says once the voucher is stored ("Maksettu", "Tehty tarjous"):
    // until then it says what it said, so that nothing on the screen calls done a voucher that
    // is still waiting for its commit (another till's change, say). Empty: left as it is.
    std::string storedCaption;
};

enum class TenderOutcome {
    // Back to the paid field with the total to pay in it (resetPaidField).
    FieldReset,
    // The field stays as the branch left it, with the focus.
    FocusInField,
    // The voucher is complete: receipt, commit, documents and the after-sale options.
    ClosingSequence,
    // Another module goes on with the payment (a card in the card module's hands).
    HandedOver,
};

// The common way back to the paid field after a refusal: the payment code forgotten, the total to
// pay as it stands now in the field, the currency label shown, the field enabled and focused.
void resetPaidField(core::Till& till);

// A refused entry: the message, the paid field emptied, then back to the total to pay, or, on a
// voucher with nothing to pay, the focus left in the empty field.
void refusePaidEntry(core::Till& till, const TenderStep& step, core::Message message);

}  // namespace sale
