// The product code field Tkoodi2: entering it empties the line of the previous product, leaving it
// pads the code, and its keys (product_code_entry.h).

#include "goodsin/product_code_entry.h"

#include <cstdint>
#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/kassa_window.h"
#include "core/messages.h"
#include "core/report_service.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/product_codes.h"
#include "products/serial_number_dialogs.h"
#include "search/search_openers.h"
#include "search/search_state.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace goodsin {

namespace {

// Which of the two help texts appears on entry is decided by voucherOpen(): 23 while the voucher
// has no posted line, 92 once it has one.
constexpr int16_t kCodeHelpNoVoucher = 23;
constexpr int16_t kCodeHelpVoucherOpen = 92;
constexpr int kSupplierFrameOpenHeight = 6330;
// The line's entry fields are osto(0) to osto(7), so a loop up to this index has to include it.
constexpr int kLastLineField = 7;
constexpr int kCodeFieldArrow = 9;
// The left mouse button's key code.
constexpr int kCodeFieldMouseKey = 1;
// Let through by keyPress ahead of the length check, as Backspace is.
constexpr int kCodeFieldDeleteChar = 127;
constexpr int16_t kHistoryNewest = 0;
constexpr int16_t kHistoryOlderPage = 20;
const char* const kLineFrameCaption = "Toimittaa";

// The code may come padded with blanks, so it is trimmed before it is judged. Both an empty code
// and "*" count as no supplier.
bool supplierTaken(const std::string& code) {
    const std::string trimmed = platform::trimRight(code);
    return !trimmed.empty() && trimmed != "*";
}

}  // namespace

// The handlers capture this object, so it must stay alive and in place as long as Tkoodi2 can
// raise events. The got-focus handler is not set here.
void ProductCodeEntry::wire() {
    w_.Tkoodi2.onLostFocus = [this] { lostFocus(); };
    w_.Tkoodi2.onKeyDown = [this](int& keyCode, int& shift) { keyDown(keyCode, shift); };
    w_.Tkoodi2.onKeyPress = [this](int& keyAscii) { keyPress(keyAscii); };
}

bool ProductCodeEntry::voucherOpen() const {
    return till_.goodsin.supplierLinePosted;
}

// Has two ways out. With a pick pending and a code in the field, showFoundItem takes over, and the
// line is not emptied nor the pending mark reset here. Otherwise the previous line is cleared and
// the field made ready for typing. The old code itself stays visible until a key replaces it.
void ProductCodeEntry::gotFocus() {
    w_.inframe.setCaption(kLineFrameCaption);
    w_.Tkoodi2.setTabIndex(0);
    // A pick that left the field blank falls through to the ordinary entry, but without the
    // enableEntryFields call of the other branch.
    if (till_.search.searchPickPending != 0) {
        // A product just picked from the list: the line shows it and goes on.
        if (!platform::trimRight(w_.Tkoodi2.text()).empty()) {
            products::showFoundItem(till_);
            return;
        }
    } else {
        core::enableEntryFields(till_, 0);
    }
    till_.search.searchPickPending = 0;
    core::colourForFocus(w_.Tkoodi2, true);
    w_.Tkoodi2.setSelStart(0);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    emptyLine();
    if (voucherOpen()) {
        core::showFieldHelp(till_, kCodeHelpVoucherOpen);
    } else {
        core::clearKassaReceipt(till_, 2);
        core::reportService(till_).showRecentTransactions(till_, kHistoryNewest);
        core::showFieldHelp(till_, kCodeHelpNoVoucher);
    }
    core::colourForFocus(w_.akoodi2, false);
    w_.colourFrameWorkedIn(w_.inframe);
    w_.Nuoli[kCodeFieldArrow].setVisible(true);
}

// Clears the widgets and the state behind them together: the osto texts with lineFieldsOnEntry,
// the shown product with goodsin.line, and the serials collected for the line. A new per-line
// field or value has to be reset here too, or it carries over to the next product. Tkoodi2 is left
// alone.
void ProductCodeEntry::emptyLine() {
    for (int index = 0; index <= kLastLineField; ++index) {
        w_.osto[index].setText("");
    }
    w_.lineFieldsOnEntry = {};
    till_.goodsin.line = ReceiptLine{};
    w_.showLinePercent(GoodsReceiptWindow::LinePercent::Vat, "0 %");
    w_.TNIMI2.setText("");
    w_.TNIMI2.setBackColor(ui::kWhite);
    w_.mpanot.setText("");
    w_.mpanot.setHeight(core::kEntryNotesHeight);
    w_.Mhinta.setCaption("");
    w_.vsaldo.setCaption("");
    w_.vsaldo.setBackColor(products::kStockColor);
    w_.mes.setVisible(false);
    products::discardGoodsReceiptSerials(till_);
    // A line given up books nothing on its order row.
    till_.goodsin.pendingOrderBooking.clear();
}

// Cuts and then pads, so the text ends up exactly 13 characters: "1001" gets nine blanks behind
// it. The cut matters for text put in by setText, which does not pass keyPress. Code that reads
// the field afterwards has to trim it.
void ProductCodeEntry::lostFocus() {
    core::colourForFocus(w_.Tkoodi2, false);
    // The type-over mark lives in the till, not in this field, so it must not outlast the focus.
    till_.replaceOnFirstKey = core::TypeOver::None;
    std::string code = platform::left(w_.Tkoodi2.text(), kGoodsCodeLength);
    code.resize(kGoodsCodeLength, ' ');
    w_.Tkoodi2.setText(code);
    w_.Tkoodi2.setSelStart(0);
    w_.Nuoli[kCodeFieldArrow].setVisible(false);
}

// The frame caption and the otherSupplier flag belong to the code shown, so they are reset along
// with it.
void ProductCodeEntry::emptyCode() {
    w_.Tkoodi2.setText("");
    w_.inframe.setCaption(kLineFrameCaption);
    till_.goodsin.line.otherSupplier = false;
}

// The order of the checks matters: the companion wait comes first and swallows the key, then the
// search keys, then the keys that keep the content. Cases of the switch that return leave the
// type-over mark standing, so after Left or Shift the next character still replaces the code. Keys
// that reach the end empty the field here, before keyPress lets the character in.
void ProductCodeEntry::keyDown(int& keyCode, int& shift) {
    if (till_.awaitingCompanionRelease) {
        if (keyCode == ui::kKeyEscape) till_.companionReleaseCancelled = true;
        core::swallowKey(keyCode, shift);
        return;
    }
    if (search::takeSearchKey(keyCode)) {
        w_.openProductList(shift);
        return;
    }
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case kCodeFieldMouseKey:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyLeft:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            takeCode();
            return;
        case ui::kKeyEscape:
            resolveSuffix(keyCode, shift);
            return;
        case ui::kKeyPageUp:
            if (!voucherOpen()) {
                core::reportService(till_).showRecentTransactions(till_, kHistoryOlderPage);
            }
            return;
        case ui::kKeyPageDown:
        case ui::kKeyEnd:
        case ui::kKeyHome:
            if (!voucherOpen()) {
                core::reportService(till_).showRecentTransactions(till_, kHistoryNewest);
            }
            return;
        case ui::kKeyUp:
            backToSupplier();
            return;
        case ui::kKeyInsert:
            proposeCode(keyCode, shift);
            return;
        default:
            break;
    }
    if (core::takeTypeOver(till_)) emptyCode();
}

// Characters whose keys keyDown has already acted on are dropped, so that "<" or ">" does not end
// up in the code. Backspace returns before the length check, otherwise a full field could not be
// shortened.
void ProductCodeEntry::keyPress(int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '<':
        case '>':
        case '?':
            keyAscii = 0;
            return;
        case ui::kKeyBack:
        case '#':
        case kCodeFieldDeleteChar:
            return;
        default:
            break;
    }
    // Going through unsigned char keeps a letter above 127 from becoming a negative key code where
    // char is signed.
    keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    // The length is taken without the padding, so "1001" padded to 13 still accepts nine more
    // characters.
    if (platform::trim(w_.Tkoodi2.text()).size() >= kGoodsCodeLength) keyAscii = 0;
}

// Up: the supplier can change only while the voucher has no posted line.
void ProductCodeEntry::backToSupplier() {
    // Done before the voucher check, so the code is lost even when going back is refused.
    emptyCode();
    if (voucherOpen()) {
        core::showMessage(till_, core::Message::voucherUnfinished);
        w_.Tkoodi2.setFocus();
        return;
    }
    // The frame is opened only for a real supplier and with the lock at "Ei", which is also the
    // default when the registry has no entry.
    if (supplierTaken(w_.akoodi2.text()) &&
        till_.registry.get("Asiakas", "Toimittajalukko", "Ei") == "Ei") {
        w_.toFrame.setHeight(kSupplierFrameOpenHeight);
    }
    w_.akoodi2.setFocus();
}

// Esc: "PAITA-R" becomes "PAITA-" and the value of "R" in registry section "Matrix".
void ProductCodeEntry::resolveSuffix(int& keyCode, int& shift) {
    // The suffix starts after the first dash: "A-B-R" looks up "B-R". A dash at the end has no
    // suffix and empties the field. After "PAITA-RED" a second Esc looks up "RED" and, finding
    // nothing, empties the field.
    const std::string code = platform::trim(w_.Tkoodi2.text());
    const std::size_t dash = code.find('-');
    if (dash != std::string::npos && dash + 1 < code.size()) {
        const std::string value = till_.registry.get("Matrix", code.substr(dash + 1), "");
        if (!value.empty()) {
            w_.Tkoodi2.setText(code.substr(0, dash + 1) + value);
            return;
        }
    }
    emptyCode();
    core::swallowKey(keyCode, shift);
}

// The restart needs Shift alone: with Ctrl held as well, or with nothing typed, the ordinary next
// code is proposed. The typed number is read before the field is overwritten.
void ProductCodeEntry::proposeCode(int& keyCode, int& shift) {
    const std::string typed = platform::trim(w_.Tkoodi2.text());
    std::string code;
    if (till_.installationVariant != "ZUZEDIZ" && shift == ui::kShiftMask && !typed.empty()) {
        core::swallowKey(keyCode, shift);
        code = products::nextFreeProductCodeFrom(till_, typed);
    } else {
        code = products::nextFreeProductCode(till_);
    }
    w_.Tkoodi2.setText(code);
    // The caret goes behind the proposal and the type-over mark is cleared, so further typing
    // extends the code instead of replacing it.
    w_.Tkoodi2.setSelStart(static_cast<int>(code.size()));
    till_.replaceOnFirstKey = core::TypeOver::None;
}

}  // namespace goodsin
