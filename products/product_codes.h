#pragma once
// Product codes for the product window: the next automatic code, and paging through the listed
// products in code order.

#include <string>
#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace products {

// The next automatic product code: the counter of the control record (lastProductNumber) raised
// by one until its text in the pattern of "TuFormat" (section "Asiakas", default "0") is not in the
// item index. The counter is stored with its change time inside a write-mode bracket of its own,
// so that no two tills are handed the same code; it keeps a number handed out even when no
// product is saved under it. Returns the code without surrounding blanks.
std::string nextFreeProductCode(core::Till& till);
// Shift+Insert in a product code field: the automatic codes restarted from the number `typed`
// (which may lower them) and the next free code after it handed out, both stored in one write-mode
// bracket.
std::string nextFreeProductCodeFrom(core::Till& till, std::string_view typed);

// The code of the next listed product (an alert limit or a stock) after `code` in the item index,
// or of the previous one when `up` is true, trimmed; "" when the walk runs off the end of the
// index or, going up, reaches the persons in front of the products. An empty code starts where
// "!" stands, before the first product. Reads only.
std::string stepToListedProduct(core::Till& till, std::string_view code, bool up);

}  // namespace products
