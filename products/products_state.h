#pragma once
// The run-wide values of the product register.

#include <string>

#include "products/product_record.h"

namespace products {

struct ProductsState {
    // The product buffer of the item found last by a code search or being saved (the item index
    // fills it for a product key).
    ProductRecord currentProduct;
    // The VAT percents the product window and the new-product dialog accept ("AlvKannat" of
    // section "Asiakas"), read when the products are entered and when the dialog loads.
    std::string allowedVatRates;
    // How the new-product dialog ended: "" while it runs and after it made a product (or found the
    // code already in use), "X" when the user cancelled it or it refused the code.
    std::string newProductDialogResult;
};

}  // namespace products
