#include "goodsin/supplier_import.h"

#include "core/stand_in_call.h"

namespace goodsin {

void importSuppliers(core::Till& till) {
    core::recordStandInCall(till, "importSuppliers");
}

}  // namespace goodsin
