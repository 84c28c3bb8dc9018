/*
 * Replaces the supplier counter within one write bracket: the control record is loaded, changed in
 * place and stored before the bracket is committed.
 */
#include "goodsin/supplier_numbering.h"

#include "core/number_series.h"
#include "core/write_mode_scope.h"
#include "goodsin/supplier_header_rules.h"

namespace goodsin {

void setSupplierCounterFromCode(core::Till& till, std::string_view code) {
    core::WriteModeScope bracket(till);
    core::loadControlRecord(till).lastSupplierNumber = supplierCounterFromCode(code);
    core::storeControlRecord(till);
    bracket.commit();
}

}  // namespace goodsin
