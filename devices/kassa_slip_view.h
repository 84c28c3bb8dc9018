#pragma once
// The slip view of the till window Kassa: its picture Picture2 redrawn from its hidden list List2,
// the last lines of the list one per row.
//
// Recording only, until the receipts subsystem is built: redrawKassaSlipView records its two
// arguments in till.devices.kassaSlipViewRedraws and draws nothing yet. Callers pass the values
// they will keep.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// lineOffset moves the window of lines shown (the last 18 lines with 0); a keepPosition below 1
// clears the picture first.
void redrawKassaSlipView(core::Till& till, int16_t lineOffset, int16_t keepPosition);

}  // namespace devices
