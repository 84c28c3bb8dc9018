#pragma once
// The run-wide values of the product register.

#include <string>

namespace products {

struct ProductsState {
    // The VAT percents the product window and the new-product dialog accept ("AlvKannat" of
    // section "Asiakas"), read when the products are entered and when the dialog loads.
    std::string allowedVatRates;
    // How the new-product dialog ended: "" while it runs and after it made a product (or found the
    // code already in use), "X" when the user cancelled it or it refused the code.
    std::string newProductDialogResult;
};

}  // namespace products
