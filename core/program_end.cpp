#include "core/program_end.h"

#include "core/customer_display.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"

namespace core {

void exitProgram(Till& till) {
    // A bracket left open is unwound whole, so that the data files are flushed and the writer
    // lock is released; outside a bracket there is nothing to leave (leaving once more would
    // take the depth below zero and reopen the read set just to close it).
    while (till.writeModeDepth > 0) leaveWriteMode(till);
    setCustomerDisplayText(till, CustomerDisplayOperation::TillClosed, "");
    closeCustomerDisplay(till);
    till.files.closeAll();
    throw ProgramExit(0);
}

}  // namespace core
