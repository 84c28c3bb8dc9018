#pragma once
// The slip view of the till window Kassa: its picture Picture2 redrawn from its hidden list List2,
// the last lines of the list one per row.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// lineOffset moves the window of lines shown (the last 18 lines with 0); a keepPosition below 1
// clears the picture first, otherwise the lines are printed from its top.
void redrawKassaSlipView(core::Till& till, int16_t lineOffset, int16_t keepPosition);

}  // namespace devices
