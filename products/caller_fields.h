#pragma once
// The fields of the windows that open the new-product dialog: the till's code field cfmyy.Tkoodi0,
// and at goods receipt cfost.Tkoodi2 with the receipt's supplier cfost.akoodi2. The windows are
// built above the product register and offer these through ProductFields and
// customers::PartyFields.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace ui {
class TextBox;
}  // namespace ui

namespace products {

// The code field of the window in front (goods receipt when currentModule is '2', the till
// otherwise); null when the run has not created that window.
ui::TextBox* callerCodeField(core::Till& till);
// The supplier code of the goods receipt being entered; "" when the window does not exist.
std::string receiptSupplierCode(core::Till& till);

}  // namespace products
