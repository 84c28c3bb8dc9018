#pragma once
// The main window MF: the multiple-document window whose children are the menu window and the
// module windows. Loaded once at start, it sizes and places itself on the screen (11950 x 8710
// twips, centred as if it were 12000 x 8600 and at the top of a screen too low for that) and stays
// invisible until the first login shows it. It cannot be maximised by its system menu; its menu
// bar has one item of nine blanks and no commands.
//
// The toolbar has one button per module, each leading to its menu option index and so to the
// module switch (job = option + 1): 1 "Kassa", 2 "Tuotetiedot", 3 "Tavarantulo", 4 "Laskutus",
// 5 "Raportointi", 6 "Asiakasedut", 7 "Käyttöluvat", 8 "Määrittelyt", 9 a separator,
// 10 "Salasana", 11 "Sulje", 12 a separator, 13 "Ohjeet" (F1 to the window in focus). The
// toolbar's "Salasana" is a change of user over the visible main window: the login window comes up
// modally and the module in front stays there, unless the new person lacks its right or the data
// set was changed: then the menu comes to the front with the focus on "Salasana".
//
// Minimising the window closes the data files and restoring it reopens them (not while a
// write-mode bracket is open: its files stay its own); the close box closes the till.

#include <cstdint>
#include <string>

#include "ui/controls.h"

namespace core {

struct Till;

class MainWindow : public ui::Form {
  public:
    MainWindow(ui::Application& app, Till& till);

    ui::Toolbar Toolbar1{*this, "Toolbar1"};
    ui::ImageList ImageList1{*this, "ImageList1"};

    // The menu option index of the module entered last (job - 1, 10 for invoicing); -1 after a
    // log-out by a change of data set.
    int16_t lastModuleOption = 0;

    // The name of the data set the session works in, as the caption shows it: its folder's name,
    // or the shop's first header line for the default set. Empty before the first login.
    const std::string& sessionName() const { return sessionName_; }
    // Keeps the data set's name and shows it with the person: "NoxWin - <name> / <person>".
    void showSession(std::string name, const std::string& person);
    // The caption shows the kept data set's name with another person.
    void showSessionPerson(const std::string& person);

    // Puts the child window in front 75 twips from the left and 90 from the top of the client
    // area, 150 twips narrower and 150 twips lower than the client area. Nothing when no child
    // window is in front.
    void placeActiveChild();
    // Puts the child window in front at the top left corner of the client area, `margin` twips
    // narrower and lower than it.
    void fillWithActiveChild(int margin);

  protected:
    void design() override;

  private:
    void buttonClicked(int button);
    void changeUser();

    Till& till_;
    std::string sessionName_;
};

// The menu option index behind a toolbar button (1 to 13); -1 for the separators and numbers
// outside the toolbar.
int toolbarOption(int button);

// The run's main window, loaded on first use. std::logic_error for a till without windows.
MainWindow& mainWindow(Till& till);
// The main window when the run has created it, not loaded; else null.
MainWindow* existingMainWindow(const ui::Application& windows);

// Makes a module window a child of the main window, without border and control box, so that
// only the module switch changes the window in front; called from the module window's design().
// The child stays a window of its own while the run has no main window loaded (a window tried
// out on its own).
void attachToMainWindow(ui::Form& window);

// Centres a dialog over the main window MF, when the run has one (the dialogs' Load).
void centreOnMainWindow(ui::Form& dialog);

}  // namespace core
