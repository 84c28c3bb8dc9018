#include "customers/benefit_table.h"

#include "core/stand_in_call.h"

namespace customers {

void rebuildBenefitTable(core::Till& till) {
    core::recordStandInCall(till, "rebuildBenefitTable");
}

}  // namespace customers
