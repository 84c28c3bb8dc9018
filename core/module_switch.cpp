#include "core/module_switch.h"

#include <stdexcept>

#include "core/till.h"

namespace core {

void switchModule(Till& till, ModuleJob job) {
    if (!till.switchModule) throw std::logic_error("the till has no module switch");
    till.switchModule(till, job);
}

}  // namespace core
