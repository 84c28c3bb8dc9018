// View 2 of the invoice browser: the customers with pending collective-invoice lines, the lines of
// one of them with their VAT breakdown and totals, and making the invoice of them.

#include <string>
#include <utility>
#include <vector>

#include "core/day_close_service.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "invoicing/account_balance.h"
#include "invoicing/collective_invoice_making.h"
#include "invoicing/collective_invoice_text.h"
#include "invoicing/collective_invoice_view.h"
#include "invoicing/collective_lines_file.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_print_mode.h"
#include "invoicing/invoice_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;

// The 25 characters of a key after its type letter; blank for a record the key file lacks.
std::string pendingKeyName(const core::Till& till, int32_t keyRecordNumber) {
    // Positions count from 1, so starting at 2 skips the type letter. A missing record gives
    // blanks of the same length, and the customer is still listed by number.
    const auto key =
        core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), keyRecordNumber);
    return key ? platform::mid(key->key.view(), 2, 25) : std::string(25, ' ');
}

// The group key's name, "*" for a customer without a group.
std::string customerGroupName(const core::Till& till, int32_t groupRecordNumber) {
    // A record number of zero or less means no group and is not looked up. A key whose name comes
    // back empty also ends as "*".
    const std::string name = groupRecordNumber > 0 ? core::keyName(till, groupRecordNumber) : "";
    return name.empty() ? "*" : name;
}

}  // namespace

// Fills the list from the file names in the data folder, then selects the first customer. It also
// runs after an invoice is made, when that customer's file is gone and the row disappears with it.
void InvoiceWindow::listPendingCollectiveInvoices() {
    List1.clear();
    Text1.setText("");
    Picture1.cls();
    List3.clear();
    Command1.setCaption("&Tee lasku nyt");
    Command4.setEnabled(false);
    Command1.setEnabled(true);
    try {
        for (const std::string& name : platform::listFolder(till_.dataFolder, "*.0KL")) {
            const int32_t keyRecord = collectiveFileKeyRecord(name);
            // A name matching the pattern but without a number in characters 2-7 reads as 0 and is
            // passed over.
            if (keyRecord <= 0) continue;
            List1.addItem(pendingCustomerRow(pendingKeyName(till_, keyRecord), keyRecord));
        }
    } catch (const platform::FileError& error) {
        // Rows added before the error stay, so the customers already found can still be invoiced.
        till_.boxes.show("Asiakasrekisteriä "_w + error.failure().path +
                             " ei voitu lukea; kokoomalaskujen luettelo jää vajaaksi."_w,
                         ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
    // With nobody pending there is nothing to select, and the button for making the invoice is
    // turned off.
    if (List1.listCount() == 0) {
        Command1.setEnabled(false);
        return;
    }
    List1.setListIndex(0);
}

// Shows the selected customer's file and posts its lines to the account totals. The file is read
// afresh at each showing, since another till may have added to it or invoiced it since the list
// was made.
void InvoiceWindow::showPendingInvoiceLines() {
    pendingKeyRecord_ = pendingCustomerRowKeyRecord(List1.text());
    pendingPath_ =
        platform::resolvePath(invoicing::pendingInvoiceLinesPath(till_, pendingKeyRecord_));
    // Asked before the existence check, so that a folder, pipe or link under this name is reported
    // as such and not taken for lines already invoiced. The row stays in the list.
    if (const std::optional<std::string> wrong = notCollectiveLinesFile(pendingPath_)) {
        List2.clear();
        emptyView();
        till_.boxes.show("Kokoomalaskun rivejä ei voitu näyttää: "_w + *wrong + ". " +
                             collectiveLinesFileAdvice(),
                         ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return;
    }
    // A missing file means the invoice has been made in the meantime, so the row is dropped.
    if (!platform::fileExists(pendingPath_)) {
        dropVanishedRow("Kokoomalasku on tällävälin jo tehty  "_w);
        return;
    }
    List2.clear();
    // Zeroed before reading, so a failed read or a bad line does not leave the previous customer's
    // total behind.
    pendingTotal_ = platform::Currency();
    CollectiveInvoiceReading reading;
    customers::KeyInfoRecord info;
    // The lines and the customer's record are both read before the totals and the customer's
    // fields change. The reading owns its strings, so it outlives the text.
    try {
        const std::string text = platform::File::openSharedRead(pendingPath_).readAll();
        reading = collectiveInvoiceView(std::string_view(text));
        info = customerInfo(pendingKeyRecord_);
    } catch (const platform::FileError& error) {
        tellNotShown("Kokoomalaskun rivejä"_w, error, pendingPath_);
        return;
    }
    // Cleared before the lines are posted further down, so they do not add to those of a customer
    // shown earlier. A file with a bad line leaves the totals cleared, as it posts nothing.
    core::dayCloseService(till_).clearAccountTotals(till_);
    Text1.setText(platform::trimRight(info.infoText.view()));
    pendingGroup_ = customerGroupName(till_, info.groupRecordNumber);
    getInvoicePrintMode(till_, info.notesText.view());
    // The customer's text, group and print mode are already set here, so a file with a bad line
    // still shows whose it is.
    if (!reading.view) {
        Picture1.cls();
        tellBadCollectiveLine(till_, pendingPath_, reading.badLine);
        return;
    }
    pendingTotal_ = reading.view->grandTotal;
    postCollectiveLines(till_, *reading.view, pendingKeyRecord_);
    // Moves the rows out of the reading, so this must come after the uses of its total and
    // postings.
    openView(std::move(reading.view->rows));
}

// Makes the invoice of the customer last shown. The order names only the customer and the group,
// not the lines or the total: a sale of 10.00 added after a view of 181.00 gives an invoice of
// 191.00.
void InvoiceWindow::makeCollectiveInvoiceNow() {
    // Nothing has been shown yet, or the list has run empty.
    if (pendingKeyRecord_ <= 0 || List1.listCount() == 0) return;
    const CollectiveInvoiceOrder order{
        pendingKeyRecord_, platform::trimRight(pendingKeyName(till_, pendingKeyRecord_)),
        pendingGroup_};
    // Only a made invoice goes on to printing and a new list. The other two results leave the list
    // as it is, and notMade adds no box here.
    switch (makeCollectiveInvoice(till_, order)) {
        case CollectiveInvoiceMade::alreadyInvoiced:
            till_.boxes.show("Rivit on jo ehditty laskuttaa ", ui::kOkOnly + ui::kIconInformation,
                             "Tiedoksi");
            return;
        case CollectiveInvoiceMade::notMade:
            return;
        case CollectiveInvoiceMade::made:
            break;
    }
    // Printing comes after the posting and cannot undo it, so an error here must not look like an
    // invoice that was not made.
    try {
        printCollectiveInvoiceDocument(till_, order);
    } catch (const platform::FileError& error) {
        // The invoice is posted and its lines are gone: the click tells what the disk holds
        // and goes on, never letting the error out of the window.
        till_.boxes.show(
            "Kokoomalasku on tehty ja kirjattu, mutta sen asiakirjan teko "
            "keskeytyi: "_w +
                error.what() +
                ". Tarkista laskuselaimesta, onko lasku tallessa, ja tulosta se, "
                "kun tietokansioon voi taas kirjoittaa."_w,
            ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
    // Reached whether or not the printing succeeded, because the lines are invoiced either way and
    // the customer must leave the list.
    listPendingCollectiveInvoices();
}

}  // namespace invoicing
