#pragma once
// The connection code dialog cdlii, in which the payment cards window asks for the connection
// code of a card type (kysytxt(0), at most 2 characters) and the bank or card company behind it
// (kysytxt(1), at most 25). Its hidden field kt holds the card line being edited (70 columns) and
// its tag the line as loaded; the dialog's tag holds the window's edited type column (56, 59 or
// 62).
//
// The dialog answers through the window's save steps: Enter or Down on the name confirms the
// code (step 1), Up on the code cancels (step 3); either hides the dialog. Every change of the
// code shows the name the bank code table has for it. The dialog stays loaded, centred on
// the main window.

#include <functional>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

class ConnectionCodeDialog : public ui::Form {
  public:
    explicit ConnectionCodeDialog(ui::Application& app);

    ui::ControlArray<ui::Label> kysLab{*this, "kysLab", 0, 1};
    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", 0, 1};
    ui::TextBox kt{*this, "kt"};

    // Shows the dialog modally, the focus in the code; its keys hand the answer to the window's
    // save step.
    void ask(core::Till& till, const std::function<void(int step)>& saveStep);

  protected:
    void design() override;

  private:
    void fieldGotFocus(int field);
    void fieldLostFocus(int field);
    void fieldKeyPress(int& keyAscii) const;
    void fieldKeyDown(int field, int& keyCode, int& shift);
    void answer(int step);

    // The till and save step of the asking in progress; null while nobody asks.
    core::Till* till_ = nullptr;
    std::function<void(int step)> saveStep_;
    ui::Control* startFocus_ = nullptr;
};

}  // namespace cards
