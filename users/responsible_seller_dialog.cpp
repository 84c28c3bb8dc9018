/*
 * Turns the persons in the item file into list rows and a selected row into the till's current
 * seller. fill() formats the rows and pick() cuts name and code back out of the row text, so both
 * depend on one fixed layout. They meet in till_.signIn: fill() looks there for the seller to
 * preselect, and pick() writes the new one. Selecting a row, by mouse or from code, runs pick()
 * through Lista.onClick.
 */
#include "users/responsible_seller_dialog.h"

#include <stdexcept>
#include <string>

#include "admin/receipt_end_text.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/item_index.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/application.h"
#include "users/person_record.h"

namespace users {

using namespace platform::literals;

namespace {

// 25 name columns, 9 blanks and 3 code letters give a row of 37 characters. pick() takes the first
// 25 and the last 3, so a change here must keep sellerRow() in step.
constexpr std::size_t kNameWidth = 25;
constexpr std::size_t kCodeWidth = 3;
const std::string kNameCodeGap(9, ' ');

std::string sellerRow(const PersonRecord& person) {
    return person.personName.str() + kNameCodeGap + person.code();
}

}  // namespace

ResponsibleSellerDialog::ResponsibleSellerDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdmja"), till_(till) {
    onLoad = [this] {
        setBackColor(ui::kWhite);
        Lista.setBackColor(ui::kWhite);
        Lista.setForeColor(ui::kBlack);
        core::centreOnMainWindow(*this);
    };
    Lista.onClick = [this] { pick(); };
    // Enter only hides: the selected row already became the seller through onClick. Zeroing
    // keyCode consumes the key.
    Lista.onKeyDown = [this](int& keyCode, int& /*shift*/) {
        if (keyCode != ui::kKeyReturn) return;
        keyCode = 0;
        hide();
    };
    Lista.onKeyPress = [this](int& ascii) { keyPress(ascii); };
}

void ResponsibleSellerDialog::design() {
    setCaption("Vastuumyyjä"_w);
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setMaxButton(false);
    setMinButton(false);
    setShowInTaskbar(false);
    move(0, 0, 4335, 3195);
    Lista.setFontName("Courier New");
    Lista.setFontSize(9);
    Lista.move(60, 60, 4110, 2700);
}

void ResponsibleSellerDialog::fill(int16_t rightIndex) {
    Lista.clear();
    const platform::File& index = till_.files.at(core::kItemIndexSlot);
    const platform::File& items = till_.files.at(core::kItemSlot);
    const int32_t entries = core::indexEntryCount(index);
    for (int32_t n = 1; n <= entries; ++n) {
        const auto entry = core::readRecord<core::IndexEntryRecord>(index, n);
        // The scan relies on person keys standing first in the index, so the first other key ends
        // it.
        if (!entry || !isPersonKey(entry->key.view())) break;
        const auto person = core::readRecord<PersonRecord>(items, entry->recordNumber);
        // The range check must precede the cast and the lookup in rights. An index out of range
        // leaves the list empty.
        if (!person || rightIndex < 0 || rightIndex >= kAccessRightCount) continue;
        if (person->rights[static_cast<AccessRight>(rightIndex)] > 0)
            Lista.addItem(sellerRow(*person));
    }
    for (int row = 0; row < Lista.listCount(); ++row) {
        if (platform::right(Lista.list(row), kCodeWidth) == till_.signIn.sellerCode) {
            Lista.setListIndex(row);
            return;
        }
    }
}

void ResponsibleSellerDialog::pick() {
    const std::string row = Lista.text();
    if (row.empty()) return;
    core::SignIn& signIn = till_.signIn;
    signIn.sellerName = platform::left(row, kNameWidth);
    signIn.sellerCode = platform::right(row, kCodeWidth);
    // With BERTIL picked by another person, the text is that person's trimmed name, " > " and
    // BERTIL padded to 25 columns.
    const std::string person =
        signIn.sellerName == signIn.loggedInUserName
            ? signIn.loggedInUserName.str()
            : signIn.loggedInUserName.trimmed() + " > " + signIn.sellerName.str();
    core::mainWindow(till_).showSessionPerson(person);
    admin::rebuildReceiptEndText(till_);
}

// Digits pick by their number, never by a name's first letter.
void ResponsibleSellerDialog::keyPress(int& ascii) {
    if (ascii < '0' || ascii > '9') return;
    // '1' gives row 0 and '9' row 8. '0' gives -1 and is swallowed without a pick.
    const int row = ascii - '1';
    ascii = 0;
    if (row < 0) return;
    if (row >= Lista.listCount()) return;
    Lista.setListIndex(row);
    hide();
}

ResponsibleSellerDialog& responsibleSellerDialog(core::Till& till) {
    if (till.app == nullptr) {
        throw std::logic_error("the responsible-seller dialog needs the till's windows");
    }
    return till.app->form<ResponsibleSellerDialog>(till);
}

void showResponsibleSellerDialog(core::Till& till) {
    responsibleSellerDialog(till).showModal();
}

}  // namespace users
