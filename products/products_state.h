#pragma once
// The run-wide values of the product register.

#include <string>

#include "products/product_record.h"

namespace products {

struct ProductsState {
    // The product buffer of the item found last by a code search or being saved (the item index
    // fills it for a product key).
    ProductRecord currentProduct;
    // The VAT percents the product window accepts ("AlvKannat" of section "Asiakas"), read when
    // the products are entered.
    std::string allowedVatRates;
};

}  // namespace products
