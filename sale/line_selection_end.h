#pragma once
// The end of the line selection of the on-screen receipt, as the product code field ends it (End,
// Enter on an empty code): a line is selected while the receipt picture has another back colour
// than in line entry, and the recalled line's code stands in the tag of Tkoodi0.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

bool lineSelected(const SaleWindow& w);
// The receipt in its line-entry colour without a recalled code, its end shown with the subtotal,
// and no line selected.
void endLineSelection(core::Till& till, SaleWindow& w);
// The selected line number that stands for none: the line count + 1.
void selectNoLine(core::Till& till, SaleWindow& w);
// The end of the receipt with the subtotal under it.
void showReceiptEndWithSubtotal(core::Till& till, SaleWindow& w);

}  // namespace sale
