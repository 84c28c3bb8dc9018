#pragma once
// The entry fields of the module window in front (by Till::currentModule): the fields of the
// record below the window's code field, locked until a code has been entered and emptied when the
// work on a record ends. The shared code (found-item display, search list, imports, saves) calls
// these without knowing which window is in front.
//
// The windows are reached by their names (cfmyy, cftuo, cfost, cfmja, cfkor and the dialogs cdkys,
// cdser1, cdser2, cdlii), so that this code does not depend on the subsystems that own them. A
// window created but unloaded is loaded again by the reference; a window the run never created has
// nothing to empty or lock. The letters "M", "3", "4", "6", "A" and "B" change nothing.

#include <cstdint>

namespace core {

struct Till;

// Empties the fields of the current record.
void clearEntryFields(Till& till);
// mode 0 locks the fields of the module in front, any other value unlocks them; products, users
// and cards also mark the code field's tag ("1" unlocked, "0" locked) and show the help line that
// fits.
void enableEntryFields(Till& till, int16_t mode);

}  // namespace core
