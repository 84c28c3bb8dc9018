#include "users/personnel_window.h"

#include <array>
#include <string>

#include "core/item_index.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "search/search_openers.h"
#include "users/person_record.h"

namespace users {

namespace {

constexpr std::array<const char*, kAccessRightCount> kRightCaptions = {
    "Kassamyynti", "Tuotetiedot", "Tavarantulo", "Raportointi",
    "Asiakasedut", "Maksukortit", "Käyttöluvat", "Määrittelyt",
};

}  // namespace

PersonnelWindow::PersonnelWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfmja"), till_(till) {
    Tkoodi5.onKeyDown = [this](int& key, int& shift) {
        if (search::takeSearchKey(key)) openPersonList(shift);
    };
    Nuoli[17].onClick = [this] { openPersonList(std::nullopt); };
}

void PersonnelWindow::openPersonList(std::optional<int> shift) {
    search::openFromField(till_, "M", std::nullopt, Tkoodi5.text(), registerListCaller(), shift);
}

search::RegisterListCaller PersonnelWindow::registerListCaller() {
    // A row ends with the person's three-letter code.
    const auto codeOf = [](const std::string& row) { return platform::right(row, 3); };
    const auto show = [this](const std::string& code) {
        Tkoodi5.setText(code);
        if (core::findItemByCode(till_, personKeyOf(code)) > 0) products::showFoundItem(till_);
    };
    search::RegisterListCaller caller;
    caller.field = {&Tkoodi5, &Nuoli[17], nullptr, &piFrame, "Henkilöhaku"};
    caller.preview = [this, codeOf, show](const std::string& row) {
        search::notePickPending(till_);
        show(codeOf(row));
    };
    caller.pick = [this, codeOf, show](const std::string& row) {
        show(codeOf(row));
        search::makeNext(Tkoodi5, true);
        search::closeRegisterList(till_);
        Tkoodi5.setFocus();
    };
    caller.cancel = [this](const std::string&) {
        search::giveCodeFieldBack(till_, Tkoodi5, search::CodeFieldReturn::firstInTabOrder);
    };
    return caller;
}

void PersonnelWindow::design() {
    core::attachToMainWindow(*this);
    Tkoodi5.setMaxLength(3);
    TNIMI5.setMaxLength(25);
    sala.setMaxLength(10);
    sala.setPasswordChar('#');
    mjalista.setVisible(false);
    for (int right = 0; right < kAccessRightCount; ++right) {
        heopt[right].setCaption(platform::w(kRightCaptions[static_cast<std::size_t>(right)]));
    }
    // The payment-card right opens nothing.
    heopt[static_cast<int>(AccessRight::PaymentCards)].setVisible(false);
    Nuoli[17].setCaption(">");
    Nuoli[17].setVisible(false);
    ohje.setContainer(frohje);
}

void PersonnelWindow::mjatos() {
    ++rightsSlipsComposed_;
}

}  // namespace users
