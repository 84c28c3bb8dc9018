#include "admin/settings_window.h"

#include "core/main_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/application.h"

namespace admin {

SettingsWindow::SettingsWindow(ui::Application& app) : Form(app, "kassa2") {}

void SettingsWindow::design() {
    core::attachToMainWindow(*this);
    pvmix.setContainer(mlyfram[2]);
    yrtie[4].setMaxLength(2);
    using namespace platform::literals;
    Chk[0].setCaption("Kassatapahtumat");
    Chk[1].setCaption("Ostokirjaukset");
    Chk[2].setCaption("Inventointitapahtumat");
    Chk[3].setCaption("Käyttäjälokikuitit"_w);
    mlylista.setVisible(false);
}

void SettingsWindow::luesivut(core::Till& till) {
    core::recordStandInCall(till, "kassa2.luesivut");
    core::setShopHeaders(till);
}

void SettingsWindow::lopputeksti(core::Till& till) {
    core::recordStandInCall(till, "kassa2.lopputeksti", till.users.sellerCode);
}

void rebuildReceiptEndText(core::Till& till) {
    if (till.app == nullptr) return;
    if (auto* settings = till.app->existingForm<SettingsWindow>()) settings->lopputeksti(till);
}

}  // namespace admin
