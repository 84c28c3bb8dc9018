#pragma once
// A product made on the spot from the new-product dialog, for a code that a till or goods receipt
// did not find: a "P" event in the journal, the product record appended to DALMO.002 and its
// entry in the item index, in that order, so that a creation cut short leaves at worst an event
// without a product, or a product that the start-up check puts back into the index.

#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace products {

class NewProductDialog;

enum class NewProductOutcome {
    Created,
    // The code is in the register already: message 130, nothing written.
    CodeInUse,
    // The code holds a control character (below code 32), which would sort the product among the
    // persons and have it read as one: refused with a message, nothing written.
    CodeRefused,
};

// True when every character of the code can stand in a product code.
bool isStorableProductCode(std::string_view code);
// Tells the user that a code with control characters cannot be stored, and what was not done.
void tellUnstorableProductCode(core::Till& till, std::string_view consequence);

// Makes the product whose code is in the tag of cdnew.Line1 from the dialog's fields (name, unit,
// the group and class lists' texts as keys "R" and "S", created when missing, alert limit, sales
// price, VAT percent, average price; a text that is no number reads 0): stock 0 outside stock
// accounting with the supplier "H*", or at goods receipt (currentModule '2') counting stock from
// the first receipt with the supplier "H" + cfost.akoodi2. The product is left in
// till.currentProduct for the caller to show. Needs the write-mode bracket.
NewProductOutcome createProductFromNewDialog(core::Till& till, const NewProductDialog& cdnew);

}  // namespace products
