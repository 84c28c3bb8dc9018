#include "devices/cash_drawer.h"

#include "core/stand_in_call.h"

namespace devices {

void openCashDrawer(core::Till& till) {
    core::recordStandInCall(till, "openCashDrawer");
}

}  // namespace devices
