#pragma once
// The prompt cdbon "Kanta-asiakkuus", which asks for one percentage: the customer bonus percent of
// the customer bonus report, or, relabelled "Alennus", the discount of a recalled recipe. The
// percent given is the answer of askBonusPercent.
//
// The entry box Text1 takes digits, "." (a "," typed becomes "."), Backspace and Del; Enter or
// Down takes the text and closes the prompt when the value is at most 99.9, else beeps and
// empties the box; Esc empties the box. An empty box gives 0. There is no cancel: the prompt
// closes only with a value. Its callers unload it after taking the answer, so that the next use
// starts from the label "Asiakasbonus".

#include <optional>
#include <string>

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
    friend std::optional<std::string> askBonusPercent(BonusDialog& dialog, const ui::Form& owner);

    void keyPress(int& keyAscii);
    void keyDown(int& keyCode);

    std::optional<std::string> answer_;
};

// Shows cdbon modally, centred on the window that asks, until a percent up to 99.9 is given: the
// percent as typed, "," made ".", "" for an empty box. None when the prompt closed without one
// (the program ending under it).
std::optional<std::string> askBonusPercent(BonusDialog& dialog, const ui::Form& owner);

}  // namespace customers
