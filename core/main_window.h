#pragma once
// The main window MF: the multiple-document window whose children are the menu window and the
// module windows. Loaded once at start, it sizes and places itself on the screen and stays
// invisible until the first login shows it.
//
// So far it carries what the program start and the login need: its caption, size and place, the
// placing of the child window in front, the toolbar Toolbar1 with its 13 buttons (whose rights
// the login applies), and lastModuleOption. The toolbar's pictures and clicks, the menu bar and
// the window's other events come with the main window itself.

#include <cstdint>

#include "ui/controls.h"

namespace core {

struct Till;

class MainWindow : public ui::Form {
  public:
    explicit MainWindow(ui::Application& app);

    // One button per module, numbered from 1: 1 "Kassa", 2 "Tuotetiedot", 3 "Tavarantulo",
    // 4 "Laskutus", 5 "Raportointi", 6 "Asiakasedut", 7 "Käyttöluvat", 8 "Määrittelyt",
    // 9 a separator, 10 "Salasana", 11 "Sulje", 12 a separator, 13 "Ohjeet".
    ui::Toolbar Toolbar1{*this, "Toolbar1"};

    // The menu option index of the module entered last; -1 after a log-out by a change of data
    // set.
    int16_t lastModuleOption = 0;

    // Puts the child window in front 75 twips from the left and 90 from the top of the client
    // area, 150 twips narrower and 150 twips lower than the client area. Nothing when no child
    // window is in front.
    void placeActiveChild();

  protected:
    void design() override;
};

// The run's main window, loaded on first use. std::logic_error for a till without windows.
MainWindow& mainWindow(Till& till);

// Makes a module window a child of the main window; called from the module window's design().
// Nothing while the run has no main window loaded (a window tried out on its own).
void attachToMainWindow(ui::Form& window);

}  // namespace core
