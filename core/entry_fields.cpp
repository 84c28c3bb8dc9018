#include "core/entry_fields.h"

#include <string>

#include "core/stand_in_call.h"

namespace core {

void enableEntryFields(Till& till, int16_t mode) {
    recordStandInCall(till, "enableEntryFields", std::to_string(mode));
}

}  // namespace core
