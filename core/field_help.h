#pragma once
// Numbered field help for the help line at the bottom of the module windows.
//
// Recording only, pending the help texts: showFieldHelp records the number in
// Till::lastFieldHelp and writes no help line yet. Callers already use the numbers they will
// keep, so the texts and the help line can come in behind this declaration unchanged.

#include <cstdint>

namespace core {

struct Till;

void showFieldHelp(Till& till, int16_t helpNumber);

}  // namespace core
