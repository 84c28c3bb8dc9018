/*
 * Forwards a module switch to the frame the till carries.
 */
#include "core/module_switch.h"

#include "core/program_frame.h"

namespace core {

void switchModule(Till& till, ModuleJob job) {
    programFrame(till).switchModule(till, job);
}

}  // namespace core
