#include "core/field_help.h"

#include "core/till.h"

namespace core {

void showFieldHelp(Till& till, int16_t helpNumber) {
    till.lastFieldHelp = helpNumber;
}

}  // namespace core
