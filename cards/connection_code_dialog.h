#pragma once
// The connection code dialog cdlii, in which the payment cards window asks for the connection
// code of a card type (kysytxt(0)) and the bank or card company behind it (kysytxt(1)). Its hidden
// field kt holds the card line being edited (70 columns) and its tag the line as loaded; the
// dialog's tag holds the window's edited type column (56, 59 or 62).
//
// STAND-IN until the card definition dialogs are built: the dialog has the fields the window's
// save steps read; asking records the call in Till::standInCalls ("cdlii.Show", the caption) and
// answers as cancelled (save step 3), so that no type stays ticked without its code.

#include <functional>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

class ConnectionCodeDialog : public ui::Form {
  public:
    explicit ConnectionCodeDialog(ui::Application& app);

    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", 0, 1};
    ui::TextBox kt{*this, "kt"};

    // Shows the dialog modally; its keys hand the answer to the window's save step.
    void ask(core::Till& till, const std::function<void(int step)>& saveStep);

  protected:
    void design() override;
};

}  // namespace cards
