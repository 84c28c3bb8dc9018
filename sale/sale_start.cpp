/*
 * Reacts to the product code field gaining the focus. productCodeGotFocus first sorts out the
 * cases that need little work (an open dialog, a selected line, a product picked in a search),
 * then has the lines priced again if the customer changed, and runs startSale while the sale has
 * no goods lines. startSale may move the focus away, to the customer field or through stored
 * documents, and then returns false so that the caller stops. The steps share state outside the
 * functions: the dialog's mark remembers that documents were offered, and the window's
 * repricedForCustomer names the customer the lines were priced for.
 */
#include "sale/sale_start.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/item_index.h"
#include "core/kassa_window.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "reports/recent_transactions.h"
#include "sale/field_value.h"
#include "sale/free_text_dialog.h"
#include "sale/line_field.h"
#include "sale/product_code_field.h"
#include "sale/sale_documents.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_rebuild.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "sale/stored_documents.h"
#include "search/search_state.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr int16_t kHelpLineBrowse = 154;
constexpr int kProductCodeArrow = 12;
constexpr ui::Color kStartedCustomerCaption = ui::rgb(0, 0, 128);
constexpr const char* kStartAnonymousCustomer = "*";
// An automatic row starts with the product code padded to this width; the name or free text begins
// right after it.
constexpr std::size_t kStartCodeWidth = 13;
constexpr std::size_t kHeaderKeyWidth = 6;

// What differs between offers and orders. The ending must be in upper case, because it is compared
// with the upper-cased file name.
struct DocumentKind {
    std::string ending;
    std::string question;
    std::string caption;
    StoredDocumentMode mode;
};
DocumentKind offerDocuments() {
    return {".0BX",
            " Asiakkaalla on sisällä tarjouskantaa.\r\n Haluatko nyt käsitellä tarjouksia? "_w,
            "Merkitse käsiteltävät tarjoukset"_w, StoredDocumentMode::Offers};
}
DocumentKind orderDocuments() {
    return {".0BT",
            " Asiakkaalla on sisällä tilauskantaa.\r\n Haluatko nyt käsitellä tilauksia ? "_w,
            "Merkitse toimitettavat tilaukset"_w, StoredDocumentMode::Orders};
}

// The line of the voucher selected on the receipt, when there is one.
bool browsingLines(const core::Till& till, const SaleWindow& w) {
    return w.selectedLine(getSaleLineCount(till)) > 0;
}

// The customer's documents of one kind, by name: those of the key's file name prefix whose
// header names the key record itself.
std::vector<std::string> customerDocuments(core::Till& till, int32_t keyRecordNumber,
                                           const DocumentKind& kind) {
    std::vector<std::string> names;
    const std::string& ending = kind.ending;
    // The prefix can belong to several keys, so a matching name is only a candidate until its
    // header has been read.
    for (const std::string& name :
         platform::listFolder(till.dataFolder, documentKeyPrefix(keyRecordNumber) + "*" + ending)) {
        if (!platform::upperCase(name).ends_with(ending)) continue;
        // A document that cannot be read or has no lines is passed over without a message.
        const std::optional<std::vector<std::string>> lines = core::readDataTextLines(till, name);
        if (!lines || lines->empty()) continue;
        const std::string key = platform::left(lines->front(), kHeaderKeyWidth);
        // The digits are checked before the conversion, so a damaged header cannot pass as some
        // number: "000123" matches key 123, while "   123" is rejected for its blanks.
        if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos &&
            wholeValue(key) == keyRecordNumber) {
            names.push_back(name);
        }
    }
    return names;
}

// Whatever answer is not Yes counts as No, so closing the question leaves documents and rows where
// they are.
bool askedYes(core::Till& till, const std::string& question, int32_t style,
              const std::string& title) {
    return till.boxes.show(question, ui::kYesNo + style, title) == ui::kAnswerYes;
}

// True when documents of the kind were taken (the sale then stands in the payment frame).
bool offerDocumentsOfKind(core::Till& till, int32_t keyRecordNumber, const DocumentKind& kind) {
    StoredDocumentDialog& cdtil = till.app->form<StoredDocumentDialog>();
    const std::vector<std::string> names = customerDocuments(till, keyRecordNumber, kind);
    // The mark is set before the question, so declining does not bring the question back at the
    // next focus. Orders are handled after offers and replace the mark: with offer 42 and order 7
    // both declined it names the order, but with no orders it is forgotten, and the offers are
    // asked about again at the next entry.
    if (names.empty()) {
        cdtil.forgetMark();
    } else {
        cdtil.setMark({StoredDocumentMark::Kind::Found, names.front()});
    }
    if (names.empty() || !askedYes(till, kind.question, ui::kDefaultButton2, " Kysymys")) {
        return false;
    }
    // Caption and list must be ready before the call below, which works with this same dialog. All
    // the names found are listed, not just the marked one.
    cdtil.setCaption(kind.caption);
    cdtil.List1.clear();
    for (const std::string& name : names) cdtil.List1.addItem(name);
    takeStoredDocumentIntoSale(till, kind.mode);
    return true;
}

// True when offers or orders were taken.
bool offerStoredDocuments(core::Till& till, const SaleWindow& w) {
    const std::string customer = platform::trim(w.akoodi0.text());
    if (till.app->form<StoredDocumentDialog>().mark().settlesOffer() || customer.empty() ||
        customer == kStartAnonymousCustomer) {
        return false;
    }
    // A customer comes into the register only from its notes; one without a key has stored no
    // documents, since storing one creates the key.
    if (core::findKeyIndexPosition(till, "A" + customer) < 1) return false;
    const int32_t key = core::findOrCreateKeyRecord(till, "A" + customer);
    // Once offers are taken the orders are not looked at, so one start takes documents of one kind
    // at most.
    return offerDocumentsOfKind(till, key, offerDocuments()) ||
           offerDocumentsOfKind(till, key, orderDocuments());
}

// The name of the customer's automatic rows as it stands in the data folder; "" when none.
std::string automaticRowsName(const core::Till& till, const SaleWindow& w) {
    // The number is padded to four digits: customer 100 gives 0100.BIX, and the anonymous "*"
    // counts as 0 and gives 0000.BIX. A longer number is not cut. The name is returned as the
    // folder spells it, for example 0100.bix, because the caller later replaces or deletes the
    // file by that name.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%04lld",
                  static_cast<long long>(wholeValue(platform::trim(w.akoodi0.text()))));
    const std::vector<std::string> names =
        platform::listFolder(till.dataFolder, std::string(digits) + ".BIX");
    return names.empty() ? std::string() : names.front();
}

// Enters one automatic row; false when it is kept for later (its product unknown, or no TAB
// between its name and quantity).
bool enterAutomaticRow(core::Till& till, SaleWindow& w, const std::string& row) {
    FreeTextDialog& freeText = till.app->form<FreeTextDialog>(till);
    // A row is the code in 13 columns, the name, a TAB and the quantity, as in "1001", nine
    // blanks, "HUOLTO", TAB, "3.00". With the code columns blank, the rest is free text.
    const std::string code = platform::trimRight(platform::left(row, kStartCodeWidth));
    if (code.empty()) {
        w.Tkoodi0.setText("");
        freeText.kysytxt.setText(platform::mid(row, kStartCodeWidth + 1));
        enterSaleLine(till);
        return true;
    }
    // Removes the text an earlier free text row may have left in the dialog.
    freeText.kysytxt.setText("");
    // The search starts after the code columns, so a TAB found is at 13 or later and the
    // subtraction below cannot go negative. A row shorter than that finds none and is kept.
    const std::size_t tab = row.find('\t', kStartCodeWidth);
    // The TAB is tested first, so a row without one does not change the product held. Both
    // failures give the same message, naming the code.
    if (tab == std::string::npos ||
        core::holdFoundItem(till, core::findItemByCode(till, code)) < 1) {
        w.Tkoodi0.setText("");
        warnItemSkipped(till, code);
        return false;
    }
    // The name and quantity are set after showFoundItem so that the row's values replace the
    // product's. In the example the TAB is at 19, so the name is the 6 characters from 13 and the
    // quantity starts at 20.
    w.Tkoodi0.setText(code);
    products::showFoundItem(till);
    w.Tnimi.setText(row.substr(kStartCodeWidth, tab - kStartCodeWidth));
    w.Mkpl.setText(platform::trim(row.substr(tab + 1)));
    enterSaleLine(till);
    return true;
}

void offerAutomaticRows(core::Till& till, SaleWindow& w) {
    const std::string name = automaticRowsName(till, w);
    if (name.empty()) return;
    const std::optional<std::vector<std::string>> rows = core::readDataTextLines(till, name);
    // An unreadable file is treated like a missing one: no question is asked and the sale starts
    // without the rows.
    if (!rows) return;
    if (!askedYes(till,
                  " Asiakkaalla on sisällä automaattirivejä.\r\n Haluatko nyt ottaa ne "
                  "käsittelyyn ? "_w,
                  ui::kIconQuestion, " Kysymys ")) {
        return;
    }
    std::string kept;
    // A full sale is tested first, so the remaining rows are kept without being tried or warned
    // about. Kept rows retain their order and text.
    for (const std::string& row : *rows) {
        if (saleLinesFull(till) || !enterAutomaticRow(till, w, row)) kept += row + "\r\n";
    }
    const std::string path = till.dataFolder + name;
    try {
        // The file is changed only after all rows have been tried, and in a single write bracket,
        // so an interruption leaves either the old file or the new one.
        core::WriteModeScope bracket(till);
        if (kept.empty()) {
            core::deleteWithBracket(till, path);
        } else {
            core::replaceWithBracket(till, path, kept);
        }
        bracket.commit();
    } catch (const platform::FileError& error) {
        // The lines already entered stay in the sale although the file may still list them, so the
        // cashier is told to check the rows before the next sale.
        till.boxes.show("Automaattirivien tiedostoa "_w + path + " ei voitu päivittää: "_w +
                            error.what() + "\nTarkista rivit ennen seuraavaa myyntiä."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

// The steps before the first line of a voucher; false when the focus went elsewhere.
bool startSale(core::Till& till, SaleWindow& w) {
    // A missing setting reads as "Ei", which leaves this step out.
    if (till.registry.get("Asiakas", "Focus", "Ei") == "On" &&
        platform::trim(w.akoodi0.text()).empty()) {
        w.myylista.clear();
        // The customer field was locked by productCodeGotFocus just before, so it has to be
        // enabled before it can take the focus. The product code field is locked only after the
        // focus has left it.
        w.akoodi0.setEnabled(true);
        w.akoodi0.setFocus();
        w.Tkoodi0.setEnabled(false);
        return false;
    }
    // With documents taken the sale already has its lines and stands at payment, so the remaining
    // steps would only disturb it.
    if (offerStoredDocuments(till, w)) return false;
    core::showFieldHelp(till, kHelpProductCode);
    // A Kassa window not loaded yet holds nothing to clear; loading it would bring it forward.
    if (core::loaded(core::existingWindow<core::KassaWindow>(till)) != nullptr) {
        core::clearKassaReceipt(till, 2);
    }
    w.refresh();
    // The anonymous customer has no history of its own.
    if (platform::trim(w.akoodi0.text()) != kStartAnonymousCustomer) {
        reports::showRecentTransactions(till, 0);
    }
    // Comes last because it enters lines, which needs the receipt cleared and the customer's
    // history already shown.
    offerAutomaticRows(till, w);
    return true;
}

// Runs before the branches for a selected line and a search pick, so a payment-only state left
// from earlier ends in those cases too.
void readyField(core::Till& till, SaleWindow& w) {
    w.Tkoodi0.setBackColor(ui::kBlack);
    w.Tkoodi0.setForeColor(ui::kWhite);
    till.sale.paymentOnlyMode = 0;
    till.sale.postingText.clear();
    till.replaceOnFirstKey = core::TypeOver::Entered;
}

}  // namespace

void productCodeGotFocus(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    // A hot key's dialog passing the focus on: the line in hand stays as it is.
    if (till.dialogOpenFlag != 0) {
        productCodeRefocused(till);
        return;
    }
    readyField(till, w);
    // With no pick pending, a selected line keeps its fields as they are and just gets the
    // browsing help; otherwise the entry fields are emptied and locked for a new line. A pick that
    // left a code shows its product and ends here. A pick without a code goes on as an ordinary
    // start, and the flag is reset.
    if (till.search.searchPickPending == 0) {
        if (browsingLines(till, w)) {
            core::showFieldHelp(till, kHelpLineBrowse);
            w.Nuoli[kProductCodeArrow].setVisible(true);
            return;
        }
        w.enableEntryFields(till, false);
    } else if (!platform::trim(w.Tkoodi0.text()).empty()) {
        products::showFoundItem(till);
        return;
    }
    till.search.searchPickPending = 0;
    w.Tkoodi0.setTabIndex(0);
    w.Tkoodi0.setSelStart(0);
    w.Nuoli[kProductCodeArrow].setVisible(true);
    w.akoodi0.setEnabled(false);

    // Empty means that no change of customer is pending. If the lines were priced for 100 and the
    // field now says 200, they are entered again at the prices of 200; if the cashier came back to
    // 100, only the marker is cleared. This precedes the test for goods lines, since a rebuild can
    // leave lines out.
    const std::string leftWith = w.repricedForCustomer();
    if (!leftWith.empty() && platform::trim(leftWith) != platform::trim(w.akoodi0.text())) {
        reenterSaleLines(till, false);
    }
    w.setRepricedForCustomer("");

    if (w.hasGoodsLines()) {
        core::showFieldHelp(till, kHelpProductCodeInSale);
    } else if (!startSale(till, w)) {
        return;
    }
    // Reached only when the focus stays here; the early returns above leave the caption colours as
    // they were.
    w.Asframe.setForeColor(kStartedCustomerCaption);
    w.myframe.setForeColor(core::frameCaptionColour(till));
}

// Leaves the customer marker, stored documents and automatic rows alone, so a focus change caused
// by entering lines cannot begin the start of the sale a second time.
void productCodeRefocused(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    enterLineField(till, w.Tkoodi0, FirstKey::Replaces,
                   w.hasGoodsLines() ? kHelpProductCodeInSale : kHelpProductCode);
    w.Nuoli[kProductCodeArrow].setVisible(true);
}

}  // namespace sale
