#pragma once
// The serial-number dialogs: cdser1 takes the serial numbers of a goods-receipt line, cdser2 the
// serial numbers counted for a product in the product window. Each holds the serials typed for
// one record; unloading it discards them, which the entry-field clearing does when the work on a
// record ends.
//
// So far they are empty shells that can be loaded and unloaded; their serial lists and the
// serial files come with the serial-number stock.

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

class GoodsReceiptSerialDialog : public ui::Form {
  public:
    explicit GoodsReceiptSerialDialog(ui::Application& app) : Form(app, "cdser1") {}
};

class InventorySerialDialog : public ui::Form {
  public:
    explicit InventorySerialDialog(ui::Application& app) : Form(app, "cdser2") {}
};

// Unload the dialog when it is loaded, discarding the serials typed for the record.
void discardGoodsReceiptSerials(const core::Till& till);
void discardInventorySerials(const core::Till& till);

}  // namespace products
