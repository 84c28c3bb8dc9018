#include "devices/print_dispatch.h"

#include "core/record_files.h"
#include "core/till.h"

namespace devices {

void dispatchPrintList(core::Till& till, int16_t kind) {
    till.devices.dispatchedPrintLists.push_back(kind);
    printReceiptBuffer(till);
}

void printReceiptBuffer(core::Till& till) {
    // The printer back-ends use slot 17 and free slots for their own files, so every data file
    // is let go first; a bracket in progress gets its write set back before this returns.
    core::manageDataFiles(till, 0);
    ++till.devices.receiptBufferPrints;
    core::reopenWriteSet(till);
}

}  // namespace devices
