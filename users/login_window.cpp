#include "users/login_window.h"

#include <stdexcept>

#include "core/program_exit.h"
#include "core/till.h"
#include "platform/text.h"
#include "users/login_check.h"

namespace users {

using namespace platform::literals;

LoginWindow::LoginWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfsala"), till_(till) {
    Text1.onKeyDown = [this](int& key, int& /*shift*/) {
        if (key != ui::kKeyReturn) return;
        if (!platform::trim(Text1.text()).empty()) checkLoginCode(till_);
    };
    // Enter is taken by the KeyDown above; let it not beep in the field.
    Text1.onKeyPress = [](int& ascii) {
        if (ascii == '\r') ascii = 0;
    };
    // The close box ends the program at once; closing the window from code does not.
    onQueryUnload = [this](int& /*cancel*/, int unloadMode) {
        if (unloadMode != ui::kUnloadFromControlMenu) return;
        till_.files.closeAll();
        throw core::ProgramExit(0);
    };
}

void LoginWindow::design() {
    setCaption(" Anna käyttäjätunnuksesi"_w);
    setBorderStyle(ui::kBorderFixedSingle);
    setMaxButton(false);
    setMinButton(false);
    move(0, 0, 4500, 1830);
    plku.setVisible(false);
    plku.setTag("-1");
    plku.setBackColor(ui::rgb(128, 128, 128));
    plku.setForeColor(ui::kWhite);
    plku.setFontSize(9.75);
    plku.move(240, 120, 3900, 330);
    Label1.setCaption("Kassan käyttäjätunnus"_w);
    Label1.move(240, 705, 2000, 255);
    Text1.setBackColor(ui::kBlack);
    Text1.setForeColor(ui::kWhite);
    Text1.setPasswordChar('#');
    Text1.setMaxLength(10);
    Text1.setFontSize(9.75);
    Text1.move(2400, 645, 1740, 330);
}

LoginWindow& loginWindow(core::Till& till) {
    if (till.app == nullptr) throw std::logic_error("the login window needs the till's windows");
    return till.app->form<LoginWindow>(till);
}

}  // namespace users
