#include "devices/receipt_text.h"

#include <string>

#include "core/stand_in_call.h"

namespace devices {

void composeReceiptText(core::Till& till, int16_t kind) {
    core::recordStandInCall(till, "composeReceiptText", std::to_string(kind));
}

}  // namespace devices
