#include "cards/emv_terminal.h"

#include "core/stand_in_call.h"

namespace cards {

bool isEmvTerminalConfigured(core::Till& till, const std::string& folder) {
    core::recordStandInCall(till, "isEmvTerminalConfigured", folder);
    return false;
}

}  // namespace cards
