#include "admin/settings_window.h"

#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/main_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"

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
    Chk[4].setCaption("Asiakastiedot");
    tekstilista.setVisible(false);
    mlylista.setVisible(false);
}

void SettingsWindow::luesivut(core::Till& till) {
    core::recordStandInCall(till, "kassa2.luesivut");
    core::setShopHeaders(till);
    lopputeksti(till);
}

void SettingsWindow::lopputeksti(core::Till& till) {
    core::recordStandInCall(till, "kassa2.lopputeksti", till.users.sellerCode);
    constexpr std::size_t kLongestLine = 36;
    const std::string separator = "\r\n";
    tekstilista.clear();
    const std::string text = platform::trimRight(till.receiptSettings.receiptTextLines.view());
    if (text.empty()) return;
    const std::string seller = platform::trimRight(till.users.sellerName.view());
    std::string_view rest = text;
    while (true) {
        const std::size_t end = rest.find(separator);
        std::string line(rest.substr(0, end));
        if (line == "@") line = seller;
        tekstilista.addItem(core::centreReceiptLine(line.substr(0, kLongestLine)));
        if (end == std::string_view::npos) return;
        rest.remove_prefix(end + separator.size());
    }
}

ui::TextBox* SettingsWindow::periodDateField(core::PeriodField field) {
    return field == core::PeriodField::PurgeLimitDate ? &pvmix : nullptr;
}

bool SettingsWindow::printsDocument(core::DocumentBox box) const {
    return Chk[static_cast<int>(box)].value() != ui::kUnchecked;
}

bool SettingsWindow::customerDataOnReceipt() const {
    return Chk[4].value() == ui::kChecked;
}

bool SettingsWindow::settlementBankChosen() const {
    return platform::leadingDecimal(yrtie[4].text()) > 0;
}

}  // namespace admin
