#pragma once
// The customer display as the program frame reaches it: the welcome text when a login has
// prepared the till, "   KASSA SULJETTU" when the program ends, and putting the display back to
// uninitialised with its port closed at a module switch.
//
// The display itself belongs to the devices (devices/customer_display.h), which build on the
// core; the program start sets it as Till::services.customerDisplay, and the core calls it
// through here.

#include <cstdint>
#include <string>

namespace core {

struct Till;

// What setCustomerDisplayText does with the 40-character display text (columns 1-20 the upper
// line, 21-40 the lower one).
enum class CustomerDisplayOperation : int16_t {
    // The text unchanged; the display uninitialised and its port closed when open.
    Reset = -1,
    Blank = 0,       // 40 blanks
    Upper = 1,       // the text from column 1
    UpperRight = 2,  // the text ending at column 20
    Lower = 3,       // the text from column 21
    LowerRight = 4,  // the text ending at column 40
    Welcome = 5,     // "  SEURAAVA ASIAKAS  *    TERVETULOA    *", sent at once
    TillClosed = 6,  // "   KASSA SULJETTU", sent at once
    Cancelled = 7,   // "TAPAHTUMA PERUUTETTU", sent at once
};

class CustomerDisplay {
  public:
    virtual ~CustomerDisplay() = default;
    virtual void setText(Till& till, CustomerDisplayOperation operation,
                         const std::string& text) const = 0;
    virtual void close(Till& till) const = 0;
    // The devices' serial port closed as it is, the display left as it is, so that a program
    // outside the till may open the port.
    virtual void closeSerialPort(Till& till) const = 0;

  protected:
    CustomerDisplay() = default;
    CustomerDisplay(const CustomerDisplay&) = default;
    CustomerDisplay& operator=(const CustomerDisplay&) = default;
};

void setCustomerDisplayText(Till& till, CustomerDisplayOperation operation,
                            const std::string& text);
// Switches a display that shares the printer's port off and closes the port when open.
void closeCustomerDisplay(Till& till);
// The devices' serial port closed without a word to the display (CustomerDisplay::closeSerialPort).
void closeDevicesSerialPort(Till& till);

}  // namespace core
