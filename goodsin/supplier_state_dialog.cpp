#include "goodsin/supplier_state_dialog.h"

#include "core/stand_in_call.h"

namespace goodsin {

void showSupplierStateDialog(core::Till& till, const std::string& supplierCode) {
    core::recordStandInCall(till, "cdmemo", supplierCode);
}

}  // namespace goodsin
