#pragma once
// The on-screen receipt of the sale window: the receipt lines of each sale line in the hidden list
// cfmyy.myylista, and the scrolled view of that list in the picture cfmyy.myykuitti. The header,
// the plain view and the line selection are methods of the sale window (sale_window.h).
//
// The receipt is printed later from the same list, cut to 38 columns; what stands after column
// 38 is the mark by which the selection, the recall and the credit receipt find a sale line
// again: "     *" (columns 39-44) on the first line of each sale line, "    *T" (38-43) on its
// amount line and "    *A" on its discount line.

#include <cstdint>
#include <string_view>

#include "sale/sale_line_record.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

inline constexpr std::string_view kSaleLineStartMark = "     *";
inline constexpr std::string_view kAmountLineMark = "    *T";
inline constexpr std::string_view kDiscountLineMark = "    *A";

// Appends the receipt lines of one sale line to myylista. A text line (no code) is its marked name
// line alone. A product line gets the optional class, supplier and note lines that "Kuitit"
// switches on (each after a blank line, the first of which carries the start mark), the name line,
// the amount line (quantity, unit, unit price, amount) and, for a discount outside an internal
// sale, the discount line; the amount and discount lines add up to the line total.
void composeSaleLineText(core::Till& till, const SaleLineRecord& line);

// Step 0 puts the view back at the end of the receipt and draws nothing. Another step moves the
// view that many lines back towards the start (a negative step on towards the end): 20 lines with
// " ... jatkuu " under them; moved past the end it shows the end with the subtotal. An empty
// receipt pages the customer's history instead; one shorter than a view is not scrolled.
void scrollSaleReceipt(core::Till& till, int16_t step);
// A step past the start of any receipt towards its end: the view at the end.
inline constexpr int16_t kReceiptEndStep = -10000;
// The view of myynayta under the end of the receipt, where the subtotal follows directly.
inline constexpr int16_t kEndViewOffset = 2;
inline constexpr int16_t kEndViewKeep = 1;

}  // namespace sale
