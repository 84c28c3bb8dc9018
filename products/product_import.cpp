#include "products/product_import.h"

#include "core/stand_in_call.h"

namespace products {

void importProducts(core::Till& till) {
    core::recordStandInCall(till, "importProducts");
}

}  // namespace products
