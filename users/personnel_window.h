#pragma once
// The personnel register window cfmja, a child of the main window without a border (module "5"),
// in which a person is created or changed with name, password and access rights, and the rights
// slip is previewed and, on saving, printed.
//
// The frame hloFra "Henkilörekisteri" holds the code Tkoodi5 (the initials, three characters) with
// the arrow label Nuoli(17), the name TNIMI5, the password sala (shown as "#", the window keeping
// the stored form of the password accepted last), the rights boxes heopt(0) to heopt(7)
// ("Maksukortit" hidden) and, below its visible part, the save trigger heopt(8); the frame piFrame
// "Kuitti" holds the preview Picture2 of the slip kept in the hidden list mjalista; the help line
// ohje in frohje.
//
// The fields are visited code → name → password → rights → save trigger (personnel_fields.cpp):
//
//   code      Enter, Down  the person shown, or an empty form for a new one; on a person shown,
//                          on to the name; on an empty code the form is emptied
//             Up           back to the menu; "<", ">" the person list
//   name      Enter, Down  to the password (a name is required); Up back to an empty code
//   password  Enter, Down  to the rights (required, and no other person's); Up to the name
//   rights    Enter, Down  to the next shown box, from the last to the save trigger; any other
//                          key ticks or unticks; "SYS" keeps its rights while its password stands
//   trigger   getting the focus saves the person (users/person_save.h) and prints the slip

#include <optional>
#include <string>

#include "core/entry_fields.h"
#include "core/module_window.h"
#include "products/found_item_display.h"
#include "search/list_callers.h"
#include "search/register_frame.h"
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

    ui::Frame hloFra{*this, "hloFra"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox Tkoodi5{*this, "Tkoodi5"};
    // Whether the record's fields are open to typing (core/entry_fields.h); forgotten when the
    // window is loaded again.
    core::CodeFieldState codeState = core::CodeFieldState::Unset;
    ui::Label Label2{*this, "Label2"};
    ui::TextBox TNIMI5{*this, "TNIMI5"};
    ui::Label Label3{*this, "Label3"};
    ui::TextBox sala{*this, "sala"};
    // The person's password as stored, scrambled, while the field shows it as "#"; the field's
    // Enter keeps the typed one scrambled.
    std::string scrambledPassword() const { return scrambledPassword_; }
    void keepScrambledPassword(const std::string& scrambled) { scrambledPassword_ = scrambled; }
    ui::Label Label4{*this, "Label4"};
    // 0 to 7 indexed by AccessRight; 8 the save trigger.
    ui::ControlArray<ui::CheckBox> heopt{*this, "heopt", 0, 8};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {17}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::PictureBox Picture2{*this, "Picture2"};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};
    ui::ListBox mjalista{*this, "mjalista"};

    // Composes the rights slip of the person as the form shows it into mjalista and previews it
    // without its heading line (rights_slip.cpp).
    void mjatos();

    // The person buffer: name, password (its stored form kept by the window) and rights; then the
    // fields are unlocked.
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
    void placeControls();
    void openPersonList(std::optional<int> shift);

    // The fields (personnel_fields.cpp).
    void wireFields();
    void wireCodeField();
    void wireNameField();
    void wirePasswordField();
    void wireRightBoxes();
    void codeGotFocus();
    void codeKeyPress(int& keyAscii);
    void codeKeyDown(int& keyCode, int& shift);
    void takePersonCode();
    void resetForm();
    void nameKeyDown(int& keyCode, int& shift);
    void passwordKeyDown(int& keyCode, int& shift);
    void rightKeyDown(int right, int& keyCode, int& shift);
    void rightChanged(int right);
    void saveTriggerReached();

    core::Till& till_;
    // What the window shares with the other register windows.
    search::RegisterFrame frame_{till_,
                                 *this,
                                 {*this, hloFra, Tkoodi5, TNIMI5, Nuoli[17], piFrame, frohje, ohje},
                                 {62, 31, 30}};
    std::string scrambledPassword_;
};

}  // namespace users
