#pragma once
// The listings of the selected sale lines, one 98-column line each with its voucher, seller,
// time, product, VAT, quantity and price, and a count and total at the end:
// - 1: every line, with its time;
// - 95: the lines of a quantity of 0 or below (returns and zero lines);
// - 94: every line with the text of its extra text record;
// - 142: every line with its discount from the list price, and the overall discount at the end;
// - 143: the returned lines (document text beginning "-"), quantity and value shown negated.
// 1 and 94 end with the sales VAT table unless the row conditions (limit box 9) are in use. The
// row conditions search the product's code, unit, name and notes with the extra text (1, 94) or
// the line as written (95, 142, 143), and bound the line's value without VAT.
// Quantities and the discount percents use the desktop's decimal sign, amounts ".".

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

bool isSaleLineListing(int16_t reportNumber);

// Appends the listing and its closing lines to the open report text; nothing more when the user
// cancelled on the way.
void runSaleLineListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
