#include "users/personnel_window.h"

#include <array>

#include "core/main_window.h"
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
    search::openFromField(till_, "M", std::nullopt, Tkoodi5.text(), shift);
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
