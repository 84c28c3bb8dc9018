#include "admin/settings_window.h"

namespace admin {

SettingsWindow::SettingsWindow(ui::Application& app) : Form(app, "kassa2") {
    mlyfram.add(2);
}

void SettingsWindow::design() {
    pvmix.setContainer(mlyfram[2]);
}

}  // namespace admin
