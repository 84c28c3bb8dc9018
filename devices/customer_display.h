#pragma once
// The customer display: two lines of 20 characters on a serial port ("DisplayPortti" of section
// "Kuitit"), either its own or the receipt printer's. The till keeps the display text in a
// 40-character buffer (Till::devices.customerDisplayBuffer); the sale places texts into it and
// sends it when the lines are complete, and the fixed texts go out at once. A display whose port
// has no digit is absent: from its first send on every operation does nothing until restart.
// A failure of the port is silent, except a display that does not drain in time: it is told
// once and left alone until the next login, so that it costs the sales no more waits.
//
// On the printer's port the display's On codes go out whenever its port is opened, and its Off
// codes before every serial receipt and at program exit; on a port of its own neither.

#include <string>

#include "core/customer_display.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Applies the operation to the buffer; Welcome, TillClosed and Cancelled (and any operation past
// them) send it at once. A text that would have to start before column 1 changes nothing.
void setCustomerDisplayText(core::Till& till, core::CustomerDisplayOperation operation,
                            const std::string& text);
// Sends the Clear codes and the 40 characters in one output, initialising the display first when
// it is not ("DisplayMerkistö" DOS, the default, converts the buffer to the DOS code page).
void sendCustomerDisplay(core::Till& till);
// Switches a display on the printer's port off and closes the serial port when open.
void closeCustomerDisplay(core::Till& till);

// The display as the core reaches it (program end, module switch, login): the program start sets
// it as Till::services.customerDisplay.
const core::CustomerDisplay& customerDisplayService();

}  // namespace devices
