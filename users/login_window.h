#pragma once
// The login window cfsala, the first window a user meets and the one the session returns to. It
// offers the data sets, the subfolders of the program folder, and takes the user's code, which is
// the user's password; Enter with a code runs the login check (login_check.h).
//
// The data sets: every subfolder of the program folder but "BACKUP" (in any case), listed by name
// as "Dataset" for "DATASET"; when there is none, "DATASET" is created. A single data set is taken
// at once and the window is the short one without the list; with two or more the list comes
// first. Taking one (Enter or a double click in the list) makes it the work and data folder,
// saves it as "Lähtö" of section "Asiakas" and moves to the code field. Entering the list, or any
// change of its selection, logs the person out, so that the next login initialises the till
// again.
//
// The code field shows the code of the person logged in when it gets the focus and the window
// keeps it, so that the check can tell a change of person; left alone for 5 seconds it is emptied.
// Ctrl with a key empties it and has the next login open the cash drawer; Esc empties it; Up
// goes to the data-set list when that is shown. The close box logs the person out and ends the
// program.
//
// Shown on its own (the login screen) the window hides the main window when the code field gets
// the focus; shown modally over it (the toolbar's change of user) it leaves the main window
// visible underneath.

#include <string>

#include "core/main_window.h"
#include "ui/controls.h"
#include "users/person_record.h"

namespace core {
struct Till;
}  // namespace core

namespace users {

class LoginWindow : public ui::Form {
  public:
    LoginWindow(ui::Application& app, core::Till& till);

    // The data sets; each row's item data is its folder's position in Dir1.
    ui::ListBox plku{*this, "plku"};
    // The subfolders of the program folder, by name, as paths without the trailing "/".
    ui::ListBox Dir1{*this, "Dir1"};
    ui::TextBox Text1{*this, "Text1"};
    // The login code the code field showed as it got the focus: a login with another code changes
    // the user.
    std::string codeShownOnEntry() const { return codeShownOnEntry_; }
    // The data set entry that plku selects again when it takes the focus: the first as the list
    // is shown, then the one selected as it lost the focus; none (-1) before the list is shown.
    int keptDataSetIndex() const { return keptDataSetIndex_; }
    // Empties the code field 5 seconds after its last change.
    ui::Timer stime{*this, "stime"};
    ui::Label Label1{*this, "Label1"};
    ui::Label Label2{*this, "Label2"};
    // The lines of the user-log slip.
    ui::ListBox hlolista{*this, "hlolista"};

    // The person whose code the check matched last, kept apart from till.currentPerson.
    PersonRecord person;

    // Enables the menu options and toolbar buttons of the modules by the rights of `person`:
    // right 0 governs "Kassamyynti" and "Laskutus", rights 1 to 4, 6 and 7 their own module;
    // "Maksukortit", "Salasana", "Sulje kassa" and the other buttons are not touched.
    void oikeudet();
    // Logs the person out: writes the user-log event "6" (system closed) for the person logged
    // in; then nobody is logged in (loginCode blank). The other session values stay until the
    // next login. Nothing while nobody is logged in.
    void hloexit();
    // Fills the responsible-seller list (cdmja, responsible_seller_dialog.h) with the persons who
    // hold right `rightIndex`, for the module being entered, selecting the current seller; called
    // by every switch to a module.
    void mjaupd(int16_t rightIndex);

  protected:
    void design() override;

  private:
    // Centres the window, lists the data sets and takes the only one (ProgramExit when none).
    void loadWindow();
    // Lists the data sets and offers them (ProgramExit when there is none).
    void offerDataSets();
    void showDataSetChoice();
    void wireDataSetList();
    void wireCodeField();
    void wireCodeKeys();
    void listDataSets();
    void takeDataSet(bool moveFocus);
    void logOutByDataSetChoice();
    void restartTimer();

    core::Till& till_;
    std::string codeShownOnEntry_;
    int keptDataSetIndex_ = -1;
};

// The run's login window, loaded on first use. std::logic_error for a till without windows.
LoginWindow& loginWindow(core::Till& till);

}  // namespace users
