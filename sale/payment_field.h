#pragma once
// The payment frame's fields: the paid field Annettu(0), into which everything the customer pays
// with is typed or read (an amount, a card, a tender code, "E" for the EMV terminal), and the
// total Annettu(2), where the cashier may round the sale's total. Their KeyPress filter is
// payment_key_filter.h; the tender step that reads the paid field is processPaymentEntry.
//
// Entering either field: first in the tab order, the helper box APUTXT hidden, the first typed
// key replaces the content, caret at the start, white on black, and the system records refreshed
// when another till changed the settings. The paid field then shows the amount to pay (rounded
// to five cents) with its help line (8 with sale lines; 108 without; in a money movement 169 for
// the card part of a split payment, else 158 or, for a negative amount, 160) and locks the
// product code. A negative amount outside a money movement leaves the field empty with help 64:
// the cashier types the money given back. While the card expiry kkvv holds text the tender step
// runs again at once instead (a typed card continues after its expiry).
//
// Keys: Enter or Down on the paid field runs the tender step; on the total, a changed total
// rescales the sale's lines to it (reenterSaleLines) and the paid field follows. Up walks back:
// from the paid field to the total (to the amount field mtili in the money movements), from the
// total out of the frame to the product code. Esc empties the field and the part-payment marker;
// Right keeps the content for editing.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

// Wires the handlers of the Annettu array; the sale window's constructor calls it.
void wirePaymentFields(core::Till& till, SaleWindow& w);

// Back from the payment frame to line entry: the frame hidden and emptied, the product code and
// the customer enabled and the product code focused.
void closePaymentFrame(core::Till& till);

}  // namespace sale
