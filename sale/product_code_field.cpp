/*
 * Handles the key events of the sale window's product code field and the moment the field is left.
 * Key-down comes first: it runs the command keys and otherwise falls through to typeOver, which
 * lets a newly typed key replace the code shown. Key-press then filters and upper-cases the
 * character and limits the length, and leaving the field pads the code to its fixed width. Keys
 * that run a command return before typeOver. The handlers share their state through the till and
 * the window's own controls, so the order of steps within a key matters.
 */
#include "sale/product_code_field.h"

#include <cmath>
#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/recent_transactions.h"
#include "sale/end_of_line_entry.h"
#include "sale/free_text_dialog.h"
#include "sale/line_field.h"
#include "sale/line_selection_end.h"
#include "sale/on_screen_receipt.h"
#include "sale/product_code_lookup.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "search/search_openers.h"
#include "ui/key_codes.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr int kCustomerFrameOpenHeight = 6330;
// The left mouse button's key code.
constexpr int kKeyMouseButton = 1;

// A "*" in the customer field counts as no customer, just as an empty field does.
bool hasCustomer(const SaleWindow& w) {
    const std::string code = platform::trim(w.akoodi0.text());
    return !code.empty() && code != "*";
}

void emptyLine(core::Till& till, SaleWindow& w) {
    w.Tkoodi0.setText("");
    core::enableEntryFields(till, 0);
}

// The label's visibility is the switch's state: a visible label means the rate is on, so label and
// rate must change together.
void switchExportVatRate(core::Till& till, SaleWindow& w) {
    ui::Label& label = w.MYtxt[1];
    if (label.visible()) {
        label.setVisible(false);
        label.setCaption("");
        till.sale.exportSaleVatRate = 0;
        return;
    }
    // The rate is kept in whole percent, so 25.5 would become 26. A rate of 0, also the default,
    // leaves the switch off.
    const double rate = platform::leadingDecimal(
        platform::withoutBlanks(till.registry.get("Asiakas", "Ulosmyyntialv", "0")));
    if (rate == 0) return;
    till.sale.exportSaleVatRate = static_cast<int16_t>(std::lround(rate));
    label.setCaption("ALV " + std::to_string(till.sale.exportSaleVatRate) + "%");
    label.setVisible(true);
}

void returnToLineEntry(core::Till& till, SaleWindow& w) {
    endLineSelection(till, w);
    emptyLine(till, w);
    core::showFieldHelp(till, kHelpLineEntry);
}

// PgUp, PgDn and Home: the lines of the voucher, or the customer's history without them.
void browse(core::Till& till, SaleWindow& w, int16_t lineStep, int16_t historyStep) {
    // The two steps run in opposite directions: PgUp is -1 among the lines but 20 in the history.
    // Line step 0 means the first line.
    if (w.myylista.listCount() > 0) {
        w.myytos(till, lineStep);
    } else {
        reports::showRecentTransactions(till, historyStep);
    }
}

void leaveForCustomer(core::Till& till, SaleWindow& w) {
    if (lineSelected(w)) {
        core::showMessage(till, core::Message::saleLineSelected);
        w.Tkoodi0.setFocus();
        return;
    }
    w.myykuitti.setBackColor(SaleWindow::kLineEntryColour);
    w.setRecalledLineCode("");
    w.Tkoodi0.setText("");
    // An open voucher keeps its lines and remembers the customer code it was priced for. The
    // "Asiakaslukko" setting is consulted only when there are no lines yet.
    if (w.hasGoodsLines()) {
        w.setRepricedForCustomer(w.akoodi0.text());
        if (hasCustomer(w)) w.Asframe.setHeight(kCustomerFrameOpenHeight);
    } else {
        w.myylista.clear();
        if (hasCustomer(w) && till.registry.get("Asiakas", "Asiakaslukko", "Ei") == "Ei") {
            w.Asframe.setHeight(kCustomerFrameOpenHeight);
        }
    }
    // The customer field must be enabled before it can take the focus, and the code field is
    // disabled only after the focus has moved on.
    w.akoodi0.setEnabled(true);
    w.akoodi0.setFocus();
    w.Tkoodi0.setEnabled(false);
}

// Insert: a line of free text; true when one was entered.
bool insertFreeTextLine(core::Till& till, SaleWindow& w) {
    // The code is emptied first because enterSaleLine takes a line without a code as free text.
    emptyLine(till, w);
    if (askFreeTextLine(till).empty()) return false;
    enterSaleLine(till);
    return true;
}

void openProductList(core::Till& till, SaleWindow& w, int shift) {
    scrollSaleReceipt(till, kReceiptEndStep);
    search::openFromField(till, "T", std::nullopt, w.Tkoodi0.text(), w.registerListCaller("T"),
                          shift);
}

}  // namespace

void productCodeKeyDown(core::Till& till, int& keyCode, int& shift) {
    SaleWindow& w = saleWindow(till);
    // While the till waits for the companion, every key is swallowed; Esc only sets the flag that
    // the wait checks.
    if (till.awaitingCompanionRelease) {
        if (keyCode == ui::kKeyEscape) till.companionReleaseCancelled = true;
        swallowKey(keyCode, shift);
        return;
    }
    // F12 does not return here: it goes on to typeOver like a typed key.
    if (keyCode == ui::kKeyF12) switchExportVatRate(till, w);
    if (core::keepsContent(till, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            if (platform::trim(w.Tkoodi0.text()).empty()) {
                endLineEntry(till);
            } else {
                lookUpProductCode(till);
            }
            return;
        case ui::kKeyUp:
            leaveForCustomer(till, w);
            return;
        case ui::kKeyPageUp:
            browse(till, w, -1, 20);
            return;
        case ui::kKeyPageDown:
            browse(till, w, 1, -20);
            return;
        case ui::kKeyHome:
            browse(till, w, 0, 10000);
            return;
        case ui::kKeyEnd:
            if (w.myylista.listCount() > 0) {
                returnToLineEntry(till, w);
            } else {
                reports::showRecentTransactions(till, kReceiptEndStep);
            }
            return;
        case ui::kKeyInsert:
            // A cancelled dialog falls through to typeOver; an entered line does not.
            if (insertFreeTextLine(till, w)) return;
            break;
        case ui::kKeyDelete:
            // With text in the field nothing happens here, so the field deletes the character
            // itself.
            if (platform::trim(w.Tkoodi0.text()).empty() && w.hasGoodsLines()) {
                askToEmptyVoucher(till, "Tositteen nollaus");
            }
            return;
        case ui::kKeyEscape:
            swallowKey(keyCode, shift);
            emptyLine(till, w);
            return;
        case ui::kKeyLessGreater:
        case '<':
        case '>':
            // The list needs the shift state, so it opens before swallowKey takes hold of it.
            openProductList(till, w, shift);
            swallowKey(keyCode, shift);
            return;
        // These keys type nothing, so a pending replacement of the code stays pending.
        case kKeyMouseButton:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyLeft:
            return;
        default:
            break;
    }
    core::typeOver(till, w.Tkoodi0);
}

void productCodeKeyPress(core::Till& till, int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '<':
        case '>':
        case '?':
            keyAscii = 0;
            return;
        // Accepted before the length check, so a full field can still be shortened.
        case ui::kKeyBack:
        case kCharDelete:
            return;
        default:
            break;
    }
    // The unsigned cast keeps letters such as Ä positive where char is signed.
    keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    // Padding blanks do not count: "7" padded to 13 still takes more characters, while a full code
    // refuses the next one.
    if (platform::trim(saleWindow(till).Tkoodi0.text()).size() >= kProductCodeLength) keyAscii = 0;
}

void leaveProductCode(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    leaveLineField(till, w.Tkoodi0);
    // Text set by other code may be longer than 13, so it is cut before the padding: "7" ends up
    // with 12 blanks after it.
    std::string code = platform::left(w.Tkoodi0.text(), kProductCodeLength);
    code.resize(kProductCodeLength, ' ');
    w.Tkoodi0.setText(code);
    w.Tkoodi0.setSelStart(0);
    w.Nuoli[12].setVisible(false);
}

}  // namespace sale
