#include "core/menu_window.h"

#include <array>

#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"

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
    Label1.setCaption("Versio");
    constexpr std::array<const char*, 11> kOptions = {
        "Kassamyynti", "Tuotetiedot", "Tavarantulo", "Raportointi", "Asiakasedut", "Maksukortit",
        "Käyttöluvat", "Määrittelyt", "Salasana",    "Sulje kassa", "Laskutus"};
    for (ui::OptionButton& option : Opt) {
        option.setCaption(platform::w(kOptions[static_cast<std::size_t>(option.index())]));
    }
    Opt[5].setVisible(false);
}

MenuWindow& menuWindow(Till& till) {
    MainWindow& main = mainWindow(till);
    return till.app->form<MenuWindow>(main);
}

}  // namespace core
