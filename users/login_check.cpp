#include "users/login_check.h"

#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "users/login_window.h"

namespace users {

void checkLoginCode(core::Till& till) {
    LoginWindow& login = loginWindow(till);
    const std::string code = platform::upperCase(login.Text1.text());
    if (platform::trim(code).empty()) return;
    till.loginCode = code;
    login.hide();
    core::mainWindow(till).show();
}

}  // namespace users
