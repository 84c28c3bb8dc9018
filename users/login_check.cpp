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
#include "core/other_till_words.h"
#include "core/program_frame.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/told_change.h"
#include "core/window_views.h"
#include "customers/customer_import.h"
#include "devices/cash_drawer.h"
#include "goodsin/supplier_import.h"
#include "invoicing/reference_payments.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_import.h"
#include "ui/message_box.h"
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
// long the index holds nobody else. Runs inside the caller's bracket.
void setFirstPassword(core::Till& till, const std::string& code) {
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

// False when the reference payments and the acquirer feedback, or a bracket of an import file,
// could not be taken: they stay in their files for the next login, told so.
bool runLoginImports(core::Till& till) {
    cards::importCardBlacklist(till);
    if (auto* progress = core::existingWindow<core::ProgressWindow>(till)) progress->hide();
    invoicing::ReferencePaymentRun payments;
    const core::ToldChangeTexts texts{
        "Viitemaksuja ja korttiyhtiön palautetta ei luettu"_w,
        "Ne odottavat tiedostoissaan, ja ne luetaan, kun annat tunnuksesi uudelleen."_w,
        "Viitemaksut ja korttiyhtiön palaute on luettu"_w};
    const bool taken = core::changeInToldBracket(
        till, texts,
        [&] {
            payments = invoicing::importReferencePayments(till, [&till](const std::string& code) {
                return cards::lookUpBankName(till, code);
            });
            cards::readAcquirerFeedback(till);
        },
        [&payments] { payments = {}; });
    if (!taken) return false;
    invoicing::tellReferencePaymentRun(till, payments);
    // The register files in brackets of their own, many lines to each, so that a long file never
    // keeps the other tills waiting to write. One whose bracket was not stored stops the login's
    // imports there: the code typed again goes on from what the files' progress says is taken.
    return products::importProducts(till) && customers::importCustomers(till) &&
           goodsin::importSuppliers(till);
}

// The person found at `record` by `code` signed in as the seller; a code other than the one
// shown on entry changes the user, which is logged first and then takes the person's rights. False
// when the log could not take the change: the session stays as it was, told so.
bool signInPerson(core::Till& till, LoginWindow& login, const std::string& code, int32_t record) {
    const core::SignIn before = till.signIn;
    till.signIn.loggedInUserRecord = record;
    till.signIn.sellerName = login.person.personName.view();
    till.signIn.loggedInUserName = login.person.personName.view();
    if (code != login.codeShownOnEntry()) {
        if (before.loginCode.isBlank()) tellUnsentCardBatch(till);
        const core::ToldChangeTexts texts{"Kirjautumista ei tallennettu käyttäjälokiin"_w,
                                          "Et ole kirjautunut: anna tunnuksesi uudelleen."_w,
                                          "Kirjautuminen on tallennettu käyttäjälokiin"_w};
        if (!core::changeInToldBracket(
                till, texts, [&till] { logUserChange(till); },
                [&till, &before] { till.signIn = before; })) {
            return false;
        }
        login.oikeudet();
    }
    till.signIn.loginCode = code;
    till.signIn.sellerCode = login.person.code();
    till.signIn.loggedInUserCode = login.person.code();
    showSession(till);
    return true;
}

// A login that stopped at a failed file: the login window stands with its code field empty, so
// that the code typed again is the code alone.
void giveLoginBack(LoginWindow& login) {
    login.show();
    login.Text1.setFocus();
    login.Text1.setText("");
}

// The login initialisation, a failed file told: the data set's preparation is finished by the
// next login.
bool initialiseTold(core::Till& till) {
    try {
        return core::programFrame(till).initialiseAtLogin(till);
    } catch (const platform::FileError& error) {
        till.boxes.show(
            " Tietokantaa ei voitu ottaa käyttöön: "_w + error.what() +
                ".\r\nEt ole kirjautunut. Tietokannan valmistelu tehdään loppuun, kun "
                "annat tunnuksesi uudelleen. "_w +
                core::whatToDoAfter(error, "Tarkista tietokansion yhteys ja levytila."_w),
            ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return false;
    }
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
        if (!initialiseTold(till)) {
            login.Text1.setText("");
            return;
        }
    } else {
        till.cards.blacklistStatusLines = {};
    }

    const core::ToldChangeTexts password{"Salasanaa ei tallennettu"_w,
                                         "Et ole kirjautunut: anna tunnuksesi uudelleen."_w,
                                         "Salasana on tallennettu"_w};
    if (!core::changeInToldBracket(
            till, password, [&] { setFirstPassword(till, code); }, [] {})) {
        login.Text1.setText("");
        return;
    }
    const int32_t record = findPersonByCode(till, code, login.person);
    if (record == 0) {
        core::showMessage(till, core::Message::wrongUserCode);
        login.Text1.setText("");
        return;
    }

    if (!signInPerson(till, login, code, record)) {
        login.Text1.setText("");
        return;
    }
    login.stime.setEnabled(false);
    login.hide();
    if (!runLoginImports(till)) {
        giveLoginBack(login);
        return;
    }
    tellUnsetReceiptPrinterOnce(till);
    if (till.users.openDrawerAfterLogin) {
        till.users.openDrawerAfterLogin = false;
        devices::openCashDrawer(till);
    }
    core::mainWindow(till).show();
}

}  // namespace users
