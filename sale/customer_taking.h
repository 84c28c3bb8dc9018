#pragma once
// Taking the customer of the sale from the code field (Enter or Down):
//   - blank: the anonymous customer "*", whose key is created at once when it is missing;
//   - "*" followed by a text that is no customer code: a one-off note, shown in the frame's
//     caption ("Merkintä  " and the text) with the code "*"; nothing is loaded;
//   - a code of the data set: the customer loaded into the frame;
//   - any other code: asked from the chain's register when the till is locked to it (message 157
//     when it cannot give it, the cashier stays in the code); else a new customer, whose empty
//     frame opens ("UUSI ASIAKAS " on the receipt picture without a voucher). The new customer is
//     stored only when its notes are left forward.
// The frame then opens on the contact text for a new customer, or on Down, when the till may
// change customers; otherwise the product code is next and the caption shows the purchase total.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

enum class TakingKey { Enter, Down };

void takeCustomer(core::Till& till, SaleWindow& w, TakingKey key);

}  // namespace sale
