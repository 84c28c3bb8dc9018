#pragma once
// The program frame as the folders below it call it (core/program_frame.h): the module switch and
// the login initialisation of app/, the users' responsible-seller dialog and the search's
// register lists. The program start sets it, with the services of the subsystems, as
// Till::services (setProgramServices).

#include "core/program_frame.h"

namespace core {
struct Till;
}  // namespace core

namespace app {

const core::ProgramFrame& programFrameOfApp();

// Sets every service of the till to the program's own and checks that none is left unset
// (std::logic_error naming it).
void setProgramServices(core::Till& till);

}  // namespace app
