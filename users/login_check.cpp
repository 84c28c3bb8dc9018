#include "users/login_check.h"

#include <stdexcept>
#include <string>

#include "cards/acquirer_feedback.h"
#include "cards/bank_name.h"
#include "cards/card_blacklist.h"
#include "cards/cards_state.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/item_index.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/messages.h"
#include "core/program_frame.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "customers/customer_import.h"
#include "devices/cash_drawer.h"
#include "goodsin/supplier_import.h"
#include "invoicing/reference_payments.h"
#include "platform/text.h"
#include "products/product_import.h"
#include "users/data_set_name.h"
#include "users/login_window.h"
#include "users/password_scramble.h"
#include "users/person_record.h"
#include "users/unset_printer_notice.h"
#include "users/user_log.h"
#include "users/users_state.h"

namespace users {

using namespace platform::literals;

namespace {

// On a new data set the index holds the main user alone, with no password yet: the first code
// typed becomes it. Only while it is blank: once set, only that code opens the main user, however
// long the index holds nobody else.
void setFirstPassword(core::Till& till, const std::string& code) {
    core::WriteModeScope bracket(till);
    const platform::File& index = till.files.at(core::kItemIndexSlot);
    if (index.size() / core::IndexEntryRecord::kSize == 1) {
        const auto entry = core::readRecord<core::IndexEntryRecord>(index, 1);
        if (entry && isPersonKey(entry->key.view())) {
            platform::File& items = till.files.at(core::kItemSlot);
            auto person = core::readRecord<PersonRecord>(items, entry->recordNumber);
            if (person && person->scrambledPassword.isBlank()) {
                person->scrambledPassword = scramblePassword(code, kScramble);
                core::writeRecord(items, entry->recordNumber, *person);
            }
        }
    }
    bracket.leave();
}

// The DALMO.002 record of the person whose password is the code, read into `person`; 0 when
// nobody has it. Persons are the first entries of the item index.
int32_t findPersonByCode(core::Till& till, const std::string& code, PersonRecord& person) {
    const platform::File& index = till.files.at(core::kItemIndexSlot);
    const platform::File& items = till.files.at(core::kItemSlot);
    const int32_t entries = core::indexEntryCount(index);
    for (int32_t n = 1; n <= entries; ++n) {
        const auto entry = core::readRecord<core::IndexEntryRecord>(index, n);
        if (!entry || !isPersonKey(entry->key.view())) break;
        const auto read = core::readRecord<PersonRecord>(items, entry->recordNumber);
        // A person without a password cannot log in (a blank code never reaches the check).
        if (!read || read->scrambledPassword.isBlank()) continue;
        person = *read;
        if (scramblePassword(person.scrambledPassword.trimmed(), kUnscramble) == code)
            return entry->recordNumber;
    }
    return 0;
}

void showSession(core::Till& till) {
    core::MenuWindow& menu = core::menuWindow(till);
    menu.lmyymala.setCaption(till.shopHeader1);
    menu.lhlokuka.setCaption(till.signIn.sellerName.trimmed());

    std::string name = dataSetName(till.workFolder);
    if (name == "Dataset") name = till.shopHeader1;
    core::mainWindow(till).showSession(name, till.signIn.loggedInUserName.str());
}

void runLoginImports(core::Till& till) {
    cards::importCardBlacklist(till);
    if (auto* progress = core::existingWindow<core::ProgressWindow>(till)) progress->hide();
    invoicing::ReferencePaymentRun payments;
    {
        core::WriteModeScope bracket(till);
        payments = invoicing::importReferencePayments(
            till, [&till](const std::string& code) { return cards::lookUpBankName(till, code); });
        cards::readAcquirerFeedback(till);
        bracket.leave();
    }
    invoicing::tellReferencePaymentRun(till, payments);
    // The register files in brackets of their own, many lines to each, so that a long file never
    // keeps the other tills waiting to write.
    products::importProducts(till);
    customers::importCustomers(till);
    goodsin::importSuppliers(till);
}

// The person found at `record` by `code` signed in as the seller; a code other than the one
// shown on entry changes the user, which takes the person's rights and is logged.
void signInPerson(core::Till& till, LoginWindow& login, const std::string& code, int32_t record) {
    till.signIn.loggedInUserRecord = record;
    till.signIn.sellerName = login.person.personName.view();
    till.signIn.loggedInUserName = login.person.personName.view();
    if (code != login.codeShownOnEntry()) {
        login.oikeudet();
        logUserChange(till);
    }
    till.signIn.loginCode = code;
    till.signIn.sellerCode = login.person.code();
    till.signIn.loggedInUserCode = login.person.code();
    showSession(till);
}

}  // namespace

void checkLoginCode(core::Till& till) {
    LoginWindow& login = loginWindow(till);
    login.Text1.setText(platform::upperCase(login.Text1.text()));
    // The code stays in the field until the check is done: a box shown meanwhile (settings
    // imported, the start-up check) must not let the field's timer empty it, or the code field's
    // Enter would take a successful login for a failed one. A failed check empties the field,
    // which starts the timer again.
    login.stime.setEnabled(false);
    // Trailing blanks are not part of a password (the first password is stored without them).
    const std::string code = platform::trimRight(login.Text1.text());
    if (platform::trim(code).empty()) return;

    if (till.signIn.loginCode.isBlank()) {
        if (!core::programFrame(till).initialiseAtLogin(till)) {
            login.Text1.setText("");
            return;
        }
    } else {
        till.cards.blacklistStatusLines = {};
    }

    setFirstPassword(till, code);
    const int32_t record = findPersonByCode(till, code, login.person);
    if (record == 0) {
        core::showMessage(till, core::Message::wrongUserCode);
        login.Text1.setText("");
        return;
    }

    signInPerson(till, login, code, record);
    login.stime.setEnabled(false);
    login.hide();
    runLoginImports(till);
    tellUnsetReceiptPrinterOnce(till);
    if (till.users.openDrawerAfterLogin) {
        till.users.openDrawerAfterLogin = false;
        devices::openCashDrawer(till);
    }
    core::mainWindow(till).show();
}

}  // namespace users
