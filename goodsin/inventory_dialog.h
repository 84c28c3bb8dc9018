#pragma once
// The goods receipt's inventory dialog cdinv "Inventointi": the stock of the line's product
// counted while its delivery is booked. Opened modally from the quantity field (its "<", ">" and
// "<>" keys, or a click on the arrow Nuoli(1)), centred on the main window, without a close box.
//
//   inv(0) "Varastossa ennen ostoa"  the stock before this purchase
//   inv(1) "Nyt ostettava määrä"     the quantity bought now
//   inv(2) "Varasto oston jälkeen"   the stock after it: entering a quantity field makes it
//                                    inv(0) + inv(1), and a corrected one, when left, gives
//                                    inv(0) back as inv(2) - inv(1)
//   inv(3) "Seuraava inventointi"    the month of the next inventory, "YYYY-MM"; entering it
//                                    proposes today + 365 days
//
// The found-item display writes the product's next inventory month into inv(3) and into the line
// in hand (receipt_line.h) as found, with its interval in days. Every showing starts in inv(2).
// Enter, Down, "<", ">" and "<>" move on, Up back; Esc empties a quantity, and in inv(3) puts back
// the month as found, and never closes the dialog. A quantity beyond ControlRecord::maxQuantity
// gives message 1 and is typed again. The dialog closes only on an accepted month (message 111 and
// the month is typed again when it is malformed or more than 60 months ahead): the month and its
// interval in days go to the line in hand, the quantity bought to the window's osto(0) and the
// stock before to the line as counted, shown in vsaldo. It is then hidden, not unloaded.

#include <cstdint>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

class InventoryDialog : public ui::Form {
  public:
    InventoryDialog(ui::Application& app, core::Till& till);

    ui::ControlArray<ui::Label> Label1{*this, "Label1", 0, 3};
    ui::ControlArray<ui::TextBox> inv{*this, "inv", 0, 3};

  protected:
    void design() override;

  private:
    void enterField(int index);
    void leaveField(int index);
    void keyDown(int index, int& keyCode, int& shift);
    void keyPress(int index, int& keyAscii);
    void acceptMonth();

    core::Till& till_;
};

}  // namespace goodsin
