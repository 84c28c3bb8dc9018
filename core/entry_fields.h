#pragma once
// The entry fields of the module window in front (by Till::currentModule): locked until a code
// has been entered, unlocked for the record found.
//
// STAND-IN until the entry fields are built: enableEntryFields records its call
// ("enableEntryFields", the mode as detail) in Till::standInCalls and locks or unlocks nothing.

#include <cstdint>

namespace core {

struct Till;

// mode 0 locks the fields of the module in front, any other value unlocks them.
void enableEntryFields(Till& till, int16_t mode);

}  // namespace core
