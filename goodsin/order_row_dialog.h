#pragma once
// The order-row dialog cdoti " Ostotilaukseen kohdistus": the open purchase-order rows of the
// product in its list Lista, one of which the user picks for the goods-receipt line.
//
// So far a shell with its list: the rows and the choice come with the order books.

#include "ui/controls.h"

namespace goodsin {

class OrderRowDialog : public ui::Form {
  public:
    explicit OrderRowDialog(ui::Application& app) : Form(app, "cdoti") {}

    ui::ListBox Lista{*this, "Lista"};

  protected:
    void design() override { setCaption(" Ostotilaukseen kohdistus"); }
};

}  // namespace goodsin
