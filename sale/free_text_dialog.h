#pragma once
// The free-text dialog cdtxt "Vapaamuotoinen rivi": one text line of up to 36 characters, upper
// case, that the sale enters as a line without a product (a greeting, a remark for the receipt).
// Its text is the answer: Enter or Down keeps it, Esc and Up leave it empty, and an empty text
// enters no line. The line entry reads kysytxt for every line without a product code, so code
// that enters stored text rows writes into it too.
//
// The first key typed replaces the text shown (Right keeps it for editing). The dialog centres
// itself over the main window.

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

class FreeTextDialog : public ui::Form {
  public:
    FreeTextDialog(ui::Application& app, core::Till& till);

    static constexpr std::size_t kLongestText = 36;

    ui::Label Label1{*this, "Label1"};
    ui::TextBox kysytxt{*this, "kysytxt"};

  protected:
    void design() override;

  private:
    void keyDown(int& keyCode, int& shift);
    void keyPress(int& keyAscii) const;

    core::Till& till_;
};

// Shows cdtxt modally and returns its text ("" for no line).
std::string askFreeTextLine(core::Till& till);

}  // namespace sale
