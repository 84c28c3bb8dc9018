#include "app/till_close.h"

#include "core/program_end.h"
#include "core/stand_in_call.h"

namespace app {

void closeTill(core::Till& till) {
    core::recordStandInCall(till, "closeTill");
    core::exitProgram(till);
}

}  // namespace app
