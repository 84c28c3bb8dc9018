#include "products/inventory_count_files.h"

#include "core/stand_in_call.h"

namespace products {

void importInventoryCountFiles(core::Till& till) {
    core::recordStandInCall(till, "importInventoryCountFiles");
}

}  // namespace products
