#pragma once
// The cash drawer, opened by kick codes sent through the receipt printer's port ("Laatikko" of
// section "Kuitit", a code list), or by the kick program PT6200CashDrawerKick.exe for the drawer
// model "6200". No drawer ("Laatikko" empty), a blank port or a port of the printer driver (WIN)
// open nothing. The kick waits the printer's rest time "Viive" since the last print or kick, and
// holds the till "LaatikkoViive" seconds after it. The kick goes behind what waits in the spool of
// its port, so a receipt left by a failed send is never overwritten and reaches the printer first.

namespace core {
struct Till;
}  // namespace core

namespace devices {

void openCashDrawer(core::Till& till);

// The key that opens the drawer with Ctrl and Shift in the windows that sell or take in goods: the
// character code of "Avain" of section "Kuitit". The default, character 255, is a code no key
// produces.
int cashDrawerKeyCode(const core::Till& till);

}  // namespace devices
