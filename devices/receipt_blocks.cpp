#include "devices/receipt_blocks.h"

#include <string>

#include "core/stand_in_call.h"

namespace devices {

void composeReceiptBlock(core::Till& till, int16_t code) {
    core::recordStandInCall(till, "composeReceiptBlock", std::to_string(code));
}

}  // namespace devices
