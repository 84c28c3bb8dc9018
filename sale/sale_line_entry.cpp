#include "sale/sale_line_entry.h"

#include "core/stand_in_call.h"

namespace sale {

void enterSaleLine(core::Till& till) {
    core::recordStandInCall(till, "enterSaleLine");
}

}  // namespace sale
