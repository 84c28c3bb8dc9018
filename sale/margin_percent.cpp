#include "sale/margin_percent.h"

#include "core/stand_in_call.h"

namespace sale {

void showMarginPercent(core::Till& till) {
    core::recordStandInCall(till, "showMarginPercent");
}

}  // namespace sale
