// Saving a settings page: its checks, each failure shown with the focus on the field to correct
// and nothing saved; then the page's values into the records, written with the change history,
// and the page's slip printed as the paper trace of the change.

#include <optional>
#include <string>

#include "admin/old_data_purge.h"
#include "admin/overdue_interest.h"
#include "admin/print_after_stored_change.h"
#include "admin/purge_limit_check.h"
#include "admin/settings_record_save.h"
#include "admin/settings_window.h"
#include "cards/settlement_batch.h"
#include "core/messages.h"
#include "core/print_service.h"
#include "core/record_files.h"
#include "core/settings_pages.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "core/till_id.h"
#include "core/till_marker.h"
#include "core/told_change.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace admin {

namespace {

using namespace platform::literals;

int16_t boxValue(const ui::CheckBox& box) {
    return box.value() == ui::kChecked ? 1 : 0;
}

}  // namespace

void SettingsWindow::viesivut(core::Till& till, int page) {
    switch (static_cast<SettingsPage>(page)) {
        case SettingsPage::Bank:
            if (checkBankPage(till)) saveCheckedPage(till, page, true);
            return;
        case SettingsPage::Purge:
            savePurgePage(till);
            return;
        case SettingsPage::Receipts:
            saveCheckedPage(till, page, true);
            return;
        case SettingsPage::Invoicing:
            if (!overdueInterestHundredths(yrtie[15].text())) {
                till.boxes.show(
                    "Yliaikakorko on liian suuri. Suurin mahdollinen korko on "
                    "327.67 %."_w,
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
                yrtie[15].setFocus();
                return;
            }
            saveCheckedPage(till, page, true);
            return;
        case SettingsPage::Shop:
            if (checkShopPage(till)) saveCheckedPage(till, page, true);
            return;
        default:
            focusOption(page);
            return;
    }
}

bool SettingsWindow::refuseField(core::Till& till, core::Message message, int field) {
    core::showMessage(till, message);
    yrtie[field].setFocus();
    return false;
}

bool SettingsWindow::checkBankPage(core::Till& till) {
    constexpr int16_t kUnusable = 3;
    for (int field : {13, 12, 11}) {
        if (core::probeDataFile(till, yrtie[field].text()) >= kUnusable)
            return refuseField(till, core::Message::fileNameUnusable, field);
    }
    const int16_t batch = core::probeDataFile(till, cards::composeBatchFileName(till));
    if (batch > 2) return refuseField(till, core::Message::fileNameUnusable, 10);
    const bool bankKnown = !platform::trim(bankName_).empty();
    if (bankKnown && batch == 2)
        return refuseField(till, core::Message::settlementFileNameMissing, 10);
    if (bankKnown && platform::trimRight(yrtie[0].text()).empty())
        return refuseField(till, core::Message::locationMissing, 0);
    if (!bankKnown && !platform::trimRight(yrtie[10].text()).empty())
        return refuseField(till, core::Message::settlementBankAndFileMismatch, 4);
    return true;
}

bool SettingsWindow::checkShopPage(core::Till& till) {
    std::string folder = platform::trim(yrtie[35].text());
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (!platform::fileExists(platform::resolvePath(folder + "DALMO.000")))
        return refuseField(till, core::Message::noDataSetInFolder, 35);
    for (int field : {33, 34}) {
        if (platform::trim(yrtie[field].text()).empty())
            return refuseField(till, core::Message::tillIdentityMissing, field);
    }
    // The id names the till's lock and day marker in the data folder, and the start refuses an
    // id no till could have been given.
    platform::FixedString<2> tillId;
    tillId = yrtie[34].text();
    if (!core::isTillId(tillId.view())) {
        till.boxes.show(
            "Kassan tunnuksessa ei voi olla merkkiä / eikä ohjausmerkkejä. Anna "
            "toinen tunnus."_w,
            ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        yrtie[34].setFocus();
        return false;
    }
    // The till's present id too: its own lock file may stand in the folder under it.
    if (!core::dataFolderMountAccepted(till, folder,
                                       {yrtie[34].text(), till.storeRecord.tillId.str()})) {
        yrtie[35].setFocus();
        return false;
    }
    return true;
}

void SettingsWindow::savePurgePage(core::Till& till) {
    const int page = static_cast<int>(SettingsPage::Purge);
    // Before the other tills' markers go: they tell where those tills' days began.
    if (const std::optional<std::string> refusal = purgeLimitRefusal(till, purgeLimitDay())) {
        till.boxes.show(*refusal, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        pvmix.setFocus();
        return;
    }
    if (!core::checkOtherTillsStopped(till)) {
        focusOption(page);
        return;
    }
    // The decision goes on paper before anything is purged.
    printPageSlip(till);
    {
        // The purge stores by its switch to the purged files and ends this bracket itself, also
        // when it is refused or fails before the switch; only a failure it lets pass finds the
        // bracket open, and it is then taken back here.
        core::WriteModeScope bracket(till);
        purgeOldData(till, *this);
    }
    saveCheckedPage(till, page, false);
}

void SettingsWindow::applyPage(const core::Till& till, int page, SettingsRecords& records) const {
    switch (static_cast<SettingsPage>(page)) {
        case SettingsPage::Bank:
            applyBankPage(records.bank);
            break;
        case SettingsPage::Receipts:
            applyReceiptsPage(records.receipt);
            break;
        case SettingsPage::Invoicing:
            applyInvoicingPage(records.invoice);
            break;
        case SettingsPage::Shop:
            applyShopPage(records.store);
            break;
        default:
            break;
    }
    records.invoice.savedByUser = till.signIn.sellerCode;
    records.invoice.savedTime = till.clock.now();
}

void SettingsWindow::applyBankPage(core::BankSettingsRecord& bank) const {
    bank.merchantId = yrtie[0].text();
    bank.identification = yrtie[1].text();
    bank.identificationSuffix = yrtie[2].text();
    bank.settlementBank = yrtie[4].text();
    bank.settlementFile = yrtie[10].text();
    bank.feedbackFile = yrtie[11].text();
    bank.blacklistFile = yrtie[12].text();
    bank.referencePaymentFile = yrtie[13].text();
}

void SettingsWindow::applyReceiptsPage(core::ReceiptSettingsRecord& receipt) const {
    receipt.printTillEvents = boxValue(Chk[0]);
    receipt.printPurchaseEntries = boxValue(Chk[1]);
    receipt.printInventoryEvents = boxValue(Chk[2]);
    receipt.printUserLogSlips = boxValue(Chk[3]);
    receipt.customerDataOnReceipt = boxValue(Chk[4]);
    receipt.receiptTextLines = platform::trimRight(Tekstirivit.text());
}

void SettingsWindow::applyInvoicingPage(core::InvoiceSettingsRecord& invoice) const {
    invoice.businessId = yrtie[3].text();
    invoice.phone = yrtie[7].text();
    invoice.fax = yrtie[8].text();
    invoice.bankConnection1 = yrtie[5].text();
    invoice.bankConnection2 = yrtie[6].text();
    invoice.overdueInterest = overdueInterestHundredths(yrtie[15].text()).value_or(0);
    invoice.invoiceRemark = yrtie[16].text();
    invoice.printBankTransfer = Chk[6].value() == ui::kChecked ? "X" : "";
}

void SettingsWindow::applyShopPage(core::StoreRecord& store) const {
    store.storeId = yrtie[33].text();
    store.tillId = yrtie[34].text();
    store.dataPath = yrtie[35].text();
    store.companyName = yrtie[30].text();
    store.addressLine1 = yrtie[31].text();
    store.addressLine2 = yrtie[32].text();
}

void SettingsWindow::saveCheckedPage(core::Till& till, int page, bool print) {
    // Not stored, the typed values stay for another try: the focus on the page's last stop,
    // whose Enter saves the page again.
    const bool stored = core::changeInToldBracket(
        till,
        {"Asetuksia ei tallennettu"_w,
         "Sivun tiedot ovat yhä auki: Enter sivun viimeisessä kentässä tallentaa ne."_w,
         "Asetukset on tallennettu"_w},
        [&] {
            storeSettingsRecords(till,
                                 [&](SettingsRecords& records) { applyPage(till, page, records); });
        },
        [&] { focusLastStop(static_cast<SettingsPage>(page)); });
    if (!stored) return;
    if (static_cast<SettingsPage>(page) == SettingsPage::Shop) core::setShopHeaders(till);
    // Printed after the records are written and stamped, from the values just saved.
    if (print) {
        mlykuitti(till);
        teekuitti(till);
        printAfterStoredChange(
            till, mlylista,
            {"Asetukset on tallennettu"_w,
             "niiden kuittia ei tulostettu (Peruuta jättää sen tulostamatta)"_w,
             "niiden kuitin tulostusta ei saatu merkittyä muille kassoille (kuittia ei tulosteta "
             "uudelleen)"_w,
             "asetusten kuitti"});
    }
    focusOption(page);
}

void SettingsWindow::printPageSlip(core::Till& till) {
    mlykuitti(till);
    teekuitti(till);
    core::printService(till).dispatchPrintList(till, core::DocumentKind::settings, &mlylista);
}

void SettingsWindow::focusLastStop(SettingsPage page) {
    const auto order = focusOrder(page);
    if (!order.empty()) {
        focusStop(order.back());
    } else if (page == SettingsPage::Receipts) {
        Chk[4].setFocus();
    } else if (page == SettingsPage::Purge) {
        Chk[18].setFocus();
    }
}

}  // namespace admin
