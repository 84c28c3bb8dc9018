#pragma once
// The payment cards window cfkor, a child of the main window, loaded hidden at login and brought
// to the front for the card definitions.
//
// So far it carries only its controls: the card identifier Tkoodi9 with its arrow label
// Nuoli(21), the card name TNIMI9, the check boxes pkopt(0) to pkopt(9) ("Kotimainen", the card
// kinds "Pankkikortti", "Pankkiluotto" and "Luottokortti", the allowed usages with pkopt(7)
// hidden, "Maksukortti" and "Käteisnostot"), the receipt frame piFrame and the help line ohje.
// The card definitions come with the payment cards themselves.

#include "ui/controls.h"

namespace cards {

class CardWindow : public ui::Form {
  public:
    explicit CardWindow(ui::Application& app);

    ui::TextBox Tkoodi9{*this, "Tkoodi9"};
    ui::TextBox TNIMI9{*this, "TNIMI9"};
    ui::ControlArray<ui::CheckBox> pkopt{*this, "pkopt", 0, 9};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {21}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::Label ohje{*this, "ohje"};

  protected:
    void design() override;
};

}  // namespace cards
