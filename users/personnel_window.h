#pragma once
// The personnel register window cfmja, a child of the main window, in which a person is created or
// changed with name, password and access rights.
//
// So far it carries only the person fields that the save and the password check read: the code
// Tkoodi5, the name TNIMI5, the password sala, whose tag keeps the stored form of the password
// accepted last, the rights boxes heopt(0) to heopt(7), the arrow label Nuoli(17) beside the code,
// the receipt frame piFrame, the help line ohje in frohje and the hidden rights slip list
// mjalista; it shows a found person (showFoundItem). "<", ">" or the "<>" key in the code field,
// or a click on the arrow label, opens the person list. The field handling, the slip preview and
// the save trigger come with the register window itself.

#include <optional>

#include "core/entry_fields.h"
#include "core/module_window.h"
#include "products/found_item_display.h"
#include "search/list_callers.h"
#include "ui/controls.h"

namespace core {
struct Till;
}

namespace users {

class PersonnelWindow : public ui::Form,
                        public core::ModuleWindow,
                        public core::EntryFields,
                        public products::FoundItemView {
  public:
    PersonnelWindow(ui::Application& app, core::Till& till);

    ui::TextBox Tkoodi5{*this, "Tkoodi5"};
    ui::TextBox TNIMI5{*this, "TNIMI5"};
    ui::TextBox sala{*this, "sala"};
    // Indexed by AccessRight.
    ui::ControlArray<ui::CheckBox> heopt{*this, "heopt", 0, 7};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {17}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};
    ui::ListBox mjalista{*this, "mjalista"};

    // Composes the rights slip. Recording only until the register window is built: counts the
    // requests (rightsSlipsComposed) and composes nothing yet.
    void mjatos();
    int rightsSlipsComposed() const { return rightsSlipsComposed_; }

    // The person buffer: name, password (its stored form in the tag) and rights; then the fields
    // are unlocked.
    void showFoundItem(core::Till& till) override;

    // What the person list opened from the code field does here: browsing shows each person, a
    // pick keeps the one shown.
    search::RegisterListCaller registerListCaller();
    char moduleLetter() const override { return core::kUsersModule; }
    ui::Label& helpLine() override { return ohje; }
    // The person's fields (personnel_entry_fields.cpp).
    void clearEntryFields(core::Till& till) override;
    void enableEntryFields(core::Till& till, bool unlock) override;

  protected:
    void design() override;

  private:
    void openPersonList(std::optional<int> shift);

    core::Till& till_;
    int rightsSlipsComposed_ = 0;
};

}  // namespace users
