#pragma once
// The goods receipt's inventory dialog cdinv "Inventointi". The found-item display writes the
// product's next inventory month into inv(3) ("Seuraava inventointi"), the interval in days into
// its tag, and the month again into the tag of inv(2).
//
// So far a shell with those two fields: the dialog itself comes with the goods-receipt line
// fields.

#include "ui/controls.h"

namespace goodsin {

class InventoryDialog : public ui::Form {
  public:
    explicit InventoryDialog(ui::Application& app) : Form(app, "cdinv") {}

    ui::ControlArray<ui::TextBox> inv{*this, "inv", 2, 3};

  protected:
    void design() override { setCaption("Inventointi"); }
};

}  // namespace goodsin
