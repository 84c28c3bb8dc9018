#pragma once
// The prompt cdbon "Kanta-asiakkuus", which asks for one percentage: the customer bonus percent of
// the customer bonus report, or, relabelled "Alennus", the discount of a recalled recipe. Its tag
// carries the value in and out.
//
// The entry box Text1 takes digits, "." (a "," typed becomes "."), Backspace and Del; Enter or
// Down puts the text into the tag and closes the prompt when the value is at most 99.9, else
// beeps and empties the box; Esc empties the box. An empty box gives 0. There is no cancel: the
// prompt closes only with a value. Its callers unload it after reading the tag, so that the next
// use starts from the label "Asiakasbonus".

#include "ui/controls.h"

namespace customers {

class BonusDialog : public ui::Form {
  public:
    explicit BonusDialog(ui::Application& app);

    ui::Label Label1{*this, "Label1"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Label Label2{*this, "Label2"};

  protected:
    void design() override;

  private:
    void keyPress(int& keyAscii);
    void keyDown(int& keyCode);
};

// Shows cdbon modally, centred on the window that asks, until a percent up to 99.9 is given; the
// percent is then in its tag.
void askBonusPercent(BonusDialog& dialog, const ui::Form& owner);

}  // namespace customers
