#pragma once
// What printing touches of the till's windows: the receipt printer's print buffer, the hidden
// list vbmenu.L(5) of the menu window (one printed line per item), and the mouse pointer, the
// hourglass while a print is handed over.

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace devices {

// The buffer, loading the menu window when it is not loaded; null in a till without windows.
ui::ListBox* printBuffer(core::Till& till);
void showPrinterBusy(core::Till& till, bool busy);

}  // namespace devices
