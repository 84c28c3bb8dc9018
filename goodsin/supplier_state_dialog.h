#pragma once
// The supplier state dialog cdmemo, in which the buyer reads and edits a supplier's state and
// memo, shown modally when a supplier header with texts has been gone through.
//
// STAND-IN until the supplier state dialog is built: records its call ("cdmemo") with the
// supplier code in Till::standInCalls and returns at once.

#include <string>

#include "core/till.h"

namespace goodsin {

void showSupplierStateDialog(core::Till& till, const std::string& supplierCode);

}  // namespace goodsin
