#include "devices/print_dispatch.h"

#include "core/till.h"
#include "devices/receipt_printing.h"

namespace devices {

void dispatchPrintList(core::Till& till, int16_t kind) {
    till.devices.dispatchedPrintLists.push_back(kind);
    printReceiptBuffer(till, "");
}

}  // namespace devices
