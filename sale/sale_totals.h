#pragma once
// The totals of the current sale and where the sale window shows them: the running total in
// element 0 of saleLines, the totals per VAT percent, the payment's totals (the total, and the
// total to pay in cash, rounded to five cents) and the total field Annettu(2).

#include <cstdint>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

// A new sale without lines: the array with element 0 alone, the totals 0, the sale's time stamped,
// the total shown as "0.00" and the on-screen receipt started.
void openSale(core::Till& till, SaleWindow& w);
// Element 0 and the VAT totals summed again over lines 1 to saleLineCount.
void sumSaleLines(core::Till& till);
// The running total into the payment in progress and Annettu(2).
void showSaleTotal(core::Till& till, SaleWindow& w);

}  // namespace sale
