#pragma once
// The label job that a posted goods-receipt line leaves for the outside bar-code label program:
// one file per product in the folder of "KelvoPath" (section "Barcode"), named by the product code
// as stored (13 characters, blanks kept) and ".kvo", holding one line. The next posting of the
// same product replaces it; the label program takes it away.
//
// The line (LabelJobRecord): the code (13), TAB, the name as stored (25), TAB, the sales price
// shown on the line in 12 with two decimals, TAB, the quantity as a whole number right-aligned in
// 12, CR LF.

#include <string>
#include <string_view>

#include "platform/currency.h"
#include "products/product_record.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

std::string labelJobLine(const products::ProductRecord& product, platform::Currency salesPrice,
                         platform::Currency quantity);

// "KelvoPath" followed by the stored code and ".kvo"; a character of the code that a file name
// cannot carry safely is written as the product's own files write it, so that no code names a
// file outside the label folder.
std::string labelJobPath(const core::Till& till, const products::ProductRecord& product);

// The posting's label job: written for a quantity not 0 when "KelvoPath" is set and the line is
// not an order line; the sales price is the number at the start of the line's price caption
// (Mhinta). Inside the posting's bracket the file is written once the outermost bracket has
// committed, and not at all when it is rolled back. A file that cannot be written is told to the
// user, naming it; the posting stays.
void writeLabelJob(core::Till& till, const products::ProductRecord& product,
                   std::string_view salesPriceCaption, platform::Currency quantity, bool orderLine);

}  // namespace goodsin
