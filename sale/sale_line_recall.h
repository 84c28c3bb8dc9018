#pragma once
// The sale line selected on the on-screen receipt (the number in the tag of cfmyy.myylista) taken
// back into the line fields of the sale window, so that the cashier can change or replace it.

namespace core {
struct Till;
}  // namespace core

namespace sale {

// A text line empties the entry fields; a product line is looked up and shown as found, then the
// fields get the line's own text, quantity, discount and prices (a line entered without VAT shows
// its prices with the product's VAT put back).
void recallSelectedSaleLine(core::Till& till);

}  // namespace sale
