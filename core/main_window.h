#pragma once
// The main window MF: the multiple-document window whose children are the menu window and the
// module windows. Loaded once at start, it sizes and places itself on the screen and stays
// invisible until the first login shows it.
//
// So far it carries what the program start needs: its caption, size and place, and the placing
// of the child window in front. The toolbar, the menu bar and the window's events come with the
// main window itself.

#include "ui/controls.h"

namespace core {

struct Till;

class MainWindow : public ui::Form {
  public:
    explicit MainWindow(ui::Application& app);

    // Puts the child window in front 75 twips from the left and 90 from the top of the client
    // area, 150 twips narrower and 150 twips lower than the client area. Nothing when no child
    // window is in front.
    void placeActiveChild();

  protected:
    void design() override;
};

// The run's main window, loaded on first use. std::logic_error for a till without windows.
MainWindow& mainWindow(Till& till);

}  // namespace core
