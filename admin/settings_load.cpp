// Filling the settings pages from the memory copies of the system records, and the receipt end
// text that the receipts print from the receipt page's text.

#include <string>
#include <string_view>

#include "admin/overdue_interest.h"
#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/installation_options.h"
#include "core/settings_pages.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"

namespace admin {

namespace {

void showBox(ui::CheckBox& box, bool ticked) {
    box.setValue(ticked ? ui::kChecked : ui::kUnchecked);
}

}  // namespace

// Works only on a window that already exists and does not create one. load runs before the fields
// are refilled.
void reloadCreatedSettingsWindow(core::Till& till) {
    if (SettingsWindow* window = core::existingWindow<SettingsWindow>(till)) {
        window->load();
        window->luesivut(till);
    }
}

// Overwrites the fields of the pages from the memory records, whatever was typed. Leaving a page
// upwards relies on this to discard unsaved edits, so a field added to a page must be refilled
// here too.
void SettingsWindow::luesivut(core::Till& till) {
    mlyfra.setForeColor(core::frameCaptionColour(till));

    const core::StoreRecord& store = till.storeRecord;
    core::setShopHeaders(till);
    yrtie[30].setText(store.companyName.trimmed());
    yrtie[31].setText(store.addressLine1.trimmed());
    yrtie[32].setText(store.addressLine2.trimmed());
    yrtie[33].setText(store.storeId.str());
    yrtie[34].setText(store.tillId.str());
    yrtie[35].setText(store.dataPath.isBlank() ? till.dataFolder : store.dataPath.trimmed());

    const core::ReceiptSettingsRecord& receipt = till.receiptSettings;
    showBox(Chk[0], receipt.printTillEvents != 0);
    // A blank path in the record shows the folder the till is using now.
    showBox(Chk[1], receipt.printPurchaseEntries != 0);
    showBox(Chk[2], receipt.printInventoryEvents != 0);
    showBox(Chk[3], receipt.printUserLogSlips != 0);
    showBox(Chk[4], receipt.customerDataOnReceipt != 0);
    Tekstirivit.setText(receipt.receiptTextLines.trimmed());
    // Reads the text back from Tekstirivit, so it must follow the line that fills it.
    lopputeksti(till);

    const core::InvoiceSettingsRecord& invoice = till.invoiceSettings;
    yrtie[3].setText(invoice.businessId.trimmed());
    yrtie[7].setText(invoice.phone.trimmed());
    yrtie[8].setText(invoice.fax.trimmed());
    yrtie[5].setText(invoice.bankConnection1.trimmed());
    yrtie[6].setText(invoice.bankConnection2.trimmed());
    yrtie[16].setText(invoice.invoiceRemark.trimmed());
    yrtie[15].setText(overdueInterestText(invoice.overdueInterest));
    // Only the exact mark "X" ticks the box.
    showBox(Chk[6], invoice.printBankTransfer.view() == "X");

    const core::BankSettingsRecord& bank = till.bankSettings;
    yrtie[0].setText(bank.merchantId.trimmed());
    yrtie[1].setText(bank.identification.str());
    yrtie[2].setText(bank.identificationSuffix.str());
    // str() keeps the blanks of the fixed-width record: an empty bank code shows as two blanks,
    // not as an empty text.
    yrtie[4].setText(bank.settlementBank.str());
    yrtie[10].setText(bank.settlementFile.trimmed());
    yrtie[11].setText(bank.feedbackFile.trimmed());
    yrtie[12].setText(bank.blacklistFile.trimmed());
    yrtie[13].setText(bank.referencePaymentFile.trimmed());
    // Looks up the code now shown in yrtie(4), so it comes after that field is filled.
    showBankName();
}

// Splits the text at its CR LF pairs and adds one centred line to tekstilista for each part. With
// "A", a line break and "@", the list gets "A" and then the seller.
void SettingsWindow::lopputeksti(core::Till& till) {
    constexpr std::size_t kLongestLine = 36;
    const std::string separator = "\r\n";
    // Cleared before the test for an empty text, so that removing the text also removes the old
    // lines.
    tekstilista.clear();
    const std::string text = platform::trimRight(Tekstirivit.text());
    if (text.empty()) return;
    // The variant "EKO" signs with the seller's code, the others with the name.
    const std::string seller = platform::trimRight(till.installationVariant == "EKO"
                                                       ? std::string_view(till.signIn.sellerCode)
                                                       : till.signIn.sellerName.view());
    std::string_view rest = text;
    while (true) {
        const std::size_t end = rest.find(separator);
        // Without a further separator, end is npos and substr takes all that is left, so the last
        // line needs no case of its own.
        std::string line(rest.substr(0, end));
        // Only a line that is exactly "@" stands for the seller; "KIITOS @@" is printed as it is.
        if (line == "@") line = seller;
        // Cut to 36 characters before centring, which also shortens a long seller name.
        tekstilista.addItem(core::centreReceiptLine(line.substr(0, kLongestLine)));
        if (end == std::string_view::npos) return;
        rest.remove_prefix(end + separator.size());
    }
}

}  // namespace admin
