#include "core/program_end.h"

#include "core/customer_display.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"

namespace core {

void exitProgram(Till& till) {
    // A change the exit cuts short is no whole change: its bracket, however deep, is taken back
    // and the writer lock released. Outside a bracket there is nothing to leave (leaving once
    // more would take the depth below zero and reopen the read set just to close it).
    if (till.writeModeDepth > 0) {
        try {
            abandonWriteMode(till);
        } catch (const platform::FileError&) {
            // The bracket is ended (its files are closed below); the journal stays, and the next
            // start of any till takes the change back first.
        }
    }
    setCustomerDisplayText(till, CustomerDisplayOperation::TillClosed, "");
    closeCustomerDisplay(till);
    till.files.closeAll();
    throw ProgramExit(0);
}

}  // namespace core
