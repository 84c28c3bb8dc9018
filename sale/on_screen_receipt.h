#pragma once
// The on-screen receipt of the sale window: the receipt lines of each sale line in the hidden list
// cfmyy.myylista, and the view of its end in the picture cfmyy.myykuitti.
//
// STAND-INS until the on-screen receipt is built:
//   - composeSaleLineText records its call ("composeSaleLineText", the trimmed line text as
//     detail) in Till::standInCalls and appends only the line's marked first line, " ", the line
//     text in 36 columns, a blank and "     *", by which the sale finds its lines again; no
//     amount, discount or optional lines;
//   - scrollSaleReceipt records its call ("scrollSaleReceipt", the step as detail) and moves no
//     view.

#include <cstdint>

#include "sale/sale_line_record.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

void composeSaleLineText(core::Till& till, const SaleLineRecord& line);
// 0 puts the view back at the end of the receipt; another step moves it by that many lines.
void scrollSaleReceipt(core::Till& till, int16_t step);

}  // namespace sale
