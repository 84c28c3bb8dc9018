#include "core/menu_window.h"

#include "core/main_window.h"
#include "core/till.h"

namespace core {

MenuWindow::MenuWindow(ui::Application& app, MainWindow& mainWindow)
    : Form(app, "vbmenu"), mainWindow_(mainWindow) {}

void MenuWindow::design() {
    setBorderStyle(ui::kBorderNone);
    setControlBox(false);
    move(0, 0, 11835, 8025);
    mainWindow_.load();
    setMdiParent(mainWindow_);
    for (ui::ListBox& list : L) {
        list.setVisible(false);
        list.setSorted(list.index() >= 1 && list.index() <= 4);
    }
}

MenuWindow& menuWindow(Till& till) {
    MainWindow& main = mainWindow(till);
    return till.app->form<MenuWindow>(main);
}

}  // namespace core
