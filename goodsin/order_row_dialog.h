#pragma once
// The order-row dialog cdoti " Ostotilaukseen kohdistus": the open purchase-order rows of the
// product at the voucher's supplier ("Dalmo.OST", extracted by extractOpenOrderRows), one of which
// the buyer books the goods-receipt line against. It has no close box and no buttons.
//
// Loading lists an empty row (booking without an order) and below it one 40-column row per order
// row, sorted by text: a blank, the order id's first 13 characters, the open quantity in 8, the
// line's unit in 4 and the price in 14. The list getting the focus selects the first order row;
// each selection fills the line's quantity osto(0) and net price osto(1) and works the line out
// again (the empty row empties the quantity and puts the line's own price back). Up and Down move;
// any other key closes the dialog with the selection made. The whole order id of the chosen row
// is kept with the row, as the book stores it.

#include <string>
#include <vector>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

class OrderRowDialog : public ui::Form {
  public:
    OrderRowDialog(ui::Application& app, core::Till& till);

    ui::ListBox Lista{*this, "Lista"};

    // The whole order id (trimmed, up to 15 characters) of the selected row; "" for the empty row
    // or no selection.
    std::string chosenOrderId() const;

  protected:
    void design() override;

  private:
    void loadRows();
    void fillLine();
    void keyDown(int& keyCode);

    core::Till& till_;
    // The net price the line had before the dialog, for the empty row.
    std::string ownPrice_;
    // The order ids by the rows' item data.
    std::vector<std::string> orderIds_;
};

}  // namespace goodsin
