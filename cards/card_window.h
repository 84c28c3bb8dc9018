#pragma once
// The payment cards window cfkor, a child of the main window, loaded hidden at login and brought
// to the front for the card definitions.
//
// So far it carries its controls and the reload of the card range table: the card identifier
// Tkoodi9 with its arrow label Nuoli(21), the card name TNIMI9, the check boxes pkopt(0) to
// pkopt(9) ("Kotimainen", the card kinds "Pankkikortti", "Pankkiluotto" and "Luottokortti", the
// allowed usages with pkopt(7) hidden, "Maksukortti" and "Käteisnostot"), the receipt frame
// piFrame, the hidden print lists korlista (the card change slip) and korlistb (the card table
// printout) and the help line ohje. "<", ">" or the "<>" key in Tkoodi9, or a click on its arrow
// label, open the card range list. The card definitions come with the payment cards themselves;
// until then the card printout (korkuitti) and the showing of a card definition (korttilue) only
// record their calls in Till::standInCalls ("cfkor.korkuitti", "cfkor.korttilue").

#include <optional>

#include "search/list_callers.h"
#include "core/entry_fields.h"
#include "core/module_window.h"
#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

class CardWindow : public ui::Form, public core::ModuleWindow, public core::EntryFields {
  public:
    CardWindow(ui::Application& app, core::Till& till);

    ui::TextBox Tkoodi9{*this, "Tkoodi9"};
    ui::TextBox TNIMI9{*this, "TNIMI9"};
    ui::ControlArray<ui::CheckBox> pkopt{*this, "pkopt", 0, 9};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {21}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::ListBox korlista{*this, "korlista"};
    ui::ListBox korlistb{*this, "korlistb"};
    ui::Label ohje{*this, "ohje"};

    // Reloads the card range table DALMO.009 of the data folder into the menu window's sorted list
    // L(1): the lines whose first character is a digit, each cut or padded to 70 characters.
    // Without the file the list stays as it is.
    void lue009(core::Till& till);
    // Recomposes the printout of the card definition whose code is in Tkoodi9.
    void korkuitti();
    // Shows the card range line current in the menu window's list, or the browsed row of the
    // search window's register list, as the card definition.
    void korttilue();

    // What the card range list opened from the code field does here: browsing shows each
    // definition, and the closing redraws the printout in place of the marks.
    search::RegisterListCaller registerListCaller();
    char moduleLetter() const override { return core::kCardsModule; }
    ui::Label& helpLine() override { return ohje; }
    // The card definition's fields (card_entry_fields.cpp).
    void clearEntryFields(core::Till& till) override;
    void enableEntryFields(core::Till& till, bool unlock) override;

  protected:
    void design() override;

  private:
    void openCardList(std::optional<int> shift);

    core::Till& till_;
};

}  // namespace cards
