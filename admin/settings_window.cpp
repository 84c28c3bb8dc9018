#include "admin/settings_window.h"

#include "core/main_window.h"
#include "core/stand_in_call.h"

namespace admin {

SettingsWindow::SettingsWindow(ui::Application& app) : Form(app, "kassa2") {}

void SettingsWindow::design() {
    core::attachToMainWindow(*this);
    pvmix.setContainer(mlyfram[2]);
    yrtie[4].setMaxLength(2);
}

void SettingsWindow::luesivut(core::Till& till) {
    core::recordStandInCall(till, "kassa2.luesivut");
    core::setShopHeaders(till);
}

}  // namespace admin
