// The fields of a goods-receipt line's prices and quantity: entering them, typing and moving
// (goodsin/purchase_line_fields.h).

#include "goodsin/purchase_line_fields.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_value.h"
#include "core/report_service.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/serial_number_dialogs.h"
#include "search/search_openers.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace goodsin {

using namespace platform::literals;

namespace {

using platform::Currency;

// osto(0) to osto(7); osto(5) takes the posting.
constexpr int16_t kLineFieldHelp[] = {24, 25, 26, 127, 112, 0, 126, 111};
constexpr int kQuantityField = 0;
constexpr int kNetPriceField = 1;
constexpr int kTotalField = 2;
constexpr int kUnitPriceField = 3;
constexpr int kPostingTrigger = 5;
// Enter and Down go on in screen order: 3, 6, 4, 7, 1, 0, 2; Up back (osto(3) to the notes). The
// net price and the total check their values first.
constexpr int kNextLineField[] = {2, 0, 2, 6, 7, 5, 4, 1};
// Indexed by the field being left: Up in osto(4) reads entry 4 and goes to osto(6). Entries 3 and
// 5 name themselves and are not followed, because moveBack sends osto(3) to mpanot and keyDown
// returns at once for osto(5).
constexpr int kPreviousLineField[] = {1, 7, 0, 3, 6, 5, 3, 4};
constexpr int kQuantityArrow = 1;
constexpr int kNetPriceArrow = 0;
constexpr int16_t kHistoryFromNewest = 0;
constexpr int kLessGreaterChar = 226;

// True from the "/" itself, before any id follows: with "3/" in the field, keyPress already
// accepts the first letter of the id.
bool holdsOrderId(const ui::TextBox& field) {
    return field.text().find('/') != std::string::npos;
}

}  // namespace

void PurchaseLineFields::wire() {
    w_.osto.onGotFocus = [this](int index) { gotFocus(index); };
    // The posting trigger holds no entry, so leaving it must not work the line through again.
    w_.osto.onLostFocus = [this](int index) {
        if (index != kPostingTrigger) lostFocus(index);
    };
    w_.osto.onChange = [this](int index) { changed(index); };
    w_.osto.onKeyDown = [this](int index, int& keyCode, int& shift) {
        keyDown(index, keyCode, shift);
    };
    w_.osto.onKeyPress = [this](int index, int& keyAscii) { keyPress(index, keyAscii); };
    w_.Nuoli[kNetPriceArrow].onClick = [this] { openPricing(); };
    w_.Nuoli[kQuantityArrow].onClick = [this] { openInventory(); };
}

void PurchaseLineFields::gotFocus(int index) {
    // Focus alone posts the line, so osto(5) must not be given the focus for any other purpose.
    if (index == kPostingTrigger) {
        postLine();
        return;
    }
    ui::TextBox& field = w_.osto[index];
    w_.entryFieldGotFocus(field, kLineFieldHelp[index]);
    if (index == kQuantityField && !holdsOrderId(field)) w_.Nuoli[kQuantityArrow].setVisible(true);
    if (index == kNetPriceField) w_.Nuoli[kNetPriceArrow].setVisible(true);
    // The total is refreshed before its text is remembered below, so a later comparison starts
    // from the current product: quantity 3 at net price 2.50 enters as 7.50.
    if (index == kTotalField) {
        field.setText(core::formatTwoDecimals(
            platform::times(core::amountValue(w_.osto[kQuantityField].text()),
                            core::amountValue(w_.osto[kNetPriceField].text()))));
    }
    // The serial-number dialog takes over the entry here: the steps below, from remembering the
    // text to blanking a zero, are skipped for such a product.
    if (index == kQuantityField &&
        products::isSerialNumberProduct(till_, platform::trimRight(w_.TNIMI2.text()),
                                        w_.mpanot.text())) {
        enterSerialQuantity();
        return;
    }
    // Remembered before a zero is blanked at the end: a field holding "0.00" is kept as "0.00"
    // although the user sees it empty.
    w_.lineFieldsOnEntry[static_cast<std::size_t>(index)] = field.text();
    field.setSelStart(0);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    if (index == kNetPriceField) {
        w_.captionForProductHistory();
        core::reportService(till_).showRecentTransactions(till_, kHistoryFromNewest);
    } else {
        w_.captionReceiptFrame("Kuitti");
        w_.ostnayta(0, 0);
    }
    // Compared as an amount and not as text, so "0" and "0.00" are both cleared and typing starts
    // in an empty field.
    if (core::amountValue(field.text()) == Currency()) field.setText("");
}

// An order id typed after "/" ties the quantity to an order row: the inventory count is not for
// such a quantity.
void PurchaseLineFields::changed(int index) {
    // The arrow is only hidden here. Deleting the "/" does not bring it back at once; gotFocus
    // shows it at the next entry into the quantity.
    if (index == kQuantityField && holdsOrderId(w_.osto[index])) {
        w_.Nuoli[kQuantityArrow].setVisible(false);
    }
}

void PurchaseLineFields::keyDown(int index, int& keyCode, int& shift) {
    if (index == kPostingTrigger) return;
    // Tested before the other keys and swallowed in each entry field, so that a search key has no
    // further effect even where no dialog belongs to the field, as in the discounts.
    if (search::isSearchKey(keyCode)) {
        core::swallowKey(keyCode, shift);
        if (index == kNetPriceField) {
            openPricing();
        } else if (index == kQuantityField && !holdsOrderId(w_.osto[index])) {
            openInventory();
        }
        return;
    }
    if (core::isPassingFieldKey(keyCode)) return;
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
            core::swallowKey(keyCode, shift);
            // The only difference between Enter and Down: Down leaves the quantity without
            // printing labels. Printing comes before the move, while the quantity still has the
            // focus.
            if (index == kQuantityField) printLabels();
            moveOn(index);
            return;
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            moveOn(index);
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            moveBack(index);
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            w_.osto[index].setText("");
            return;
        default:
            core::typeOver(till_, w_.osto[index]);
            return;
    }
}

// Filters the typed character after keyDown has dealt with the key; setting keyAscii to 0 drops
// the character. The cases of the switch also apply inside an order id, so a comma becomes a point
// there too.
void PurchaseLineFields::keyPress(int index, int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '<':
        case '>':
        case '?':
        case kLessGreaterChar:
            keyAscii = 0;
            return;
        case ',':
            keyAscii = '.';
            return;
        case '.':
        case '+':
        case ui::kKeyBack:
            return;
        case '-':
            if (index != kQuantityField && index != kTotalField) keyAscii = 0;
            return;
        case '/':
            // The order of the two tests matters: the supplier question is asked only in the
            // quantity. When it is refused, the focus has already gone to the product code and the
            // "/" is dropped.
            if (index != kQuantityField || !supplierChangeAccepted()) keyAscii = 0;
            return;
        default:
            break;
    }
    // Digits pass in every entry field, other characters only after a "/": "a" typed after "3/"
    // becomes "A", but after a plain "3" it is dropped. The cast through unsigned char keeps
    // letters such as "ä" from turning into negative codes.
    if (platform::isDigit(static_cast<char>(keyAscii))) return;
    // After "/" comes the order id, in upper case.
    keyAscii = holdsOrderId(w_.osto[index])
                   ? static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)))
                   : 0;
}

// A quantity booked on an order row of this voucher's supplier while the product came from
// another one: the buyer confirms the change, or starts the line again.
bool PurchaseLineFields::supplierChangeAccepted() {
    if (!till_.goodsin.line.otherSupplier) return true;
    // The second button, No, is the default, so an Enter pressed by habit does not change the
    // supplier.
    const int answer = till_.boxes.show(
        "Tuotetta on toimittanut aiemmin eri toimittaja."_w + till_.lineSeparator +
            "Haluatko nyt vaihtaa toimittajaa ?",
        ui::kYesNo + ui::kDefaultButton2 + ui::kIconQuestion, " Ostotilauksen tarkistus");
    if (answer == ui::kAnswerYes) return true;
    w_.Tkoodi2.setText("");
    w_.Tkoodi2.setFocus();
    return false;
}

// The net price and the total leave through their own checks, so their entries in kNextLineField
// are not read here; the other fields follow the table, as osto(3) to osto(6).
void PurchaseLineFields::moveOn(int index) {
    switch (index) {
        case kNetPriceField:
            netPriceEntered();
            return;
        case kTotalField:
            totalEntered();
            return;
        default:
            w_.osto[kNextLineField[index]].setFocus();
            return;
    }
}

void PurchaseLineFields::moveBack(int index) {
    if (index == kUnitPriceField) {
        w_.mpanot.setFocus();
    } else {
        w_.osto[kPreviousLineField[index]].setFocus();
    }
}

}  // namespace goodsin
