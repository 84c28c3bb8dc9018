#pragma once
// The connection code dialog cdlii, in which the payment cards window asks for the connection
// code of a card type and the bank or card company behind it. Its hidden field kt holds the card
// line being edited (70 columns) and its tag the line as loaded; clearing the card window's
// fields sets both to blanks.
//
// So far it carries only that hidden field; the dialog itself comes with the card definitions.

#include "ui/controls.h"

namespace cards {

class ConnectionCodeDialog : public ui::Form {
  public:
    explicit ConnectionCodeDialog(ui::Application& app);

    ui::TextBox kt{*this, "kt"};

  protected:
    void design() override;
};

}  // namespace cards
