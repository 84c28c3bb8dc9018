#pragma once
// The customer display as the program frame uses it: the welcome text when a login has prepared
// the till, "   KASSA SULJETTU" when the program ends, and putting the display back to
// uninitialised with its port closed.
//
// It only records what it is sent until the display subsystem is built: no serial port is opened
// and no display setting is read; each text sent is kept in till.devices.customerDisplay, and the
// port is open from the first text sent until it is closed again. It is declared here rather than
// with the devices because procedures of the core call it (the program end, the module switch, the
// login initialisation) and the core cannot depend on the devices.

#include <cstdint>
#include <string>

namespace core {

struct Till;

enum class CustomerDisplayOperation : int16_t {
    // Marks the display uninitialised and closes its port when open; the text is not used.
    Reset = -1,
    // Fills the buffer with "  SEURAAVA ASIAKAS  *    TERVETULOA    *" and sends it at once;
    // the text is not used.
    Welcome = 5,
    // Fills the buffer with "   KASSA SULJETTU" and sends it at once; the text is not used.
    TillClosed = 6,
};

void setCustomerDisplayText(Till& till, CustomerDisplayOperation operation,
                            const std::string& text);
// Closes the display's port when it is open.
void closeCustomerDisplay(Till& till);

}  // namespace core
