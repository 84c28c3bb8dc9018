#pragma once
// The tender step: the cashier confirmed the paid field cfmyy.Annettu(0) of the payment frame.
//
// The step reads the entry (an amount, a card number, a magnetic track or a tender code with its
// text, see payment_classification.h), puts the voucher's payment code into the field's tag,
// checks the sale against it, sets the after-sale options and runs the branch of the code: cash,
// the cards, the EMV terminal, a stored document, an account or invoice charge or another
// method. A branch that completes here ends in the closing sequence (tender_closing.h), which
// commits the voucher; a refusal tells the cashier why and leaves the paid field ready again,
// before anything is written.
//
// A customer of a zero-VAT group ("=0%" in the group's name) or with a foreign VAT id is served
// only through the account and document codes; a voucher without goods lines (an account
// payment) takes none of them.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void processPaymentEntry(core::Till& till);

}  // namespace sale
