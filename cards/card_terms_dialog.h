#pragma once
// The terms dialog cdkor "Maksukortin käyttöehdot", in which the payment cards window asks for the
// usage terms of a card type: kysytxt(2) to kysytxt(5) the minimum purchase, identification
// limit, authorisation limit and maximum purchase, kysytxt(6) the authorisation phone,
// kysytxt(7) the merchant number and kysytxt(8) the industry code; the box kysChk "Saa kopioida"
// (copy to every card of the connection), whose tag holds the terms connection code.
//
// STAND-IN until the card definition dialogs are built: the dialog has the fields the window's
// save steps read; asking records the call in Till::standInCalls ("cdkor.Show", the caption) and
// answers as cancelled (save step 4), so that no usage stays allowed without its terms.

#include <functional>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

class CardTermsDialog : public ui::Form {
  public:
    explicit CardTermsDialog(ui::Application& app);

    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", 2, 8};
    ui::CheckBox kysChk{*this, "kysChk"};

    // Shows the dialog modally; its keys hand the answer to the window's save step.
    void ask(core::Till& till, const std::function<void(int step)>& saveStep);
    // The question whether the terms go to every card of the connection ("cdkor.copyQuestion").
    void showCopyQuestion(core::Till& till);

  protected:
    void design() override;
};

}  // namespace cards
