#include "devices/card_receipt_texts.h"

#include "core/stand_in_call.h"

namespace devices {

void composeCardSlip(core::Till& till) {
    core::recordStandInCall(till, "composeCardSlip");
}

void composeImprintNote(core::Till& till) {
    core::recordStandInCall(till, "composeImprintNote");
}

void mergeTerminalReceipt(core::Till& till) {
    core::recordStandInCall(till, "mergeTerminalReceipt");
}

}  // namespace devices
