/*
 * Runs the small modal form in which the user notes when goods are due and how many, or the
 * purchase value instead. Opening it fills the fields from the product buffer, and the key
 * handlers then move the user from date to quantity. The confirmed day number, the quantity text
 * and the change flag are the state that saveProductMemo reads from the form when Enter is pressed
 * on the quantity. The form is unloaded after it closes, because the purchase-value layout is made
 * by shifting the designed one.
 */
#include "products/incoming_goods_dialog.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/hot_key_dialog.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "products/incoming_goods_note.h"

namespace products {

namespace {

using platform::Currency;

constexpr int16_t kNoteHelp = 153;
// The purchase-value form drops the date row.
constexpr int kDateRowHeight = 400;
// Dates before this year clear the note.
constexpr int kLastYearWithoutNote = 1998;

bool isNumberCharacter(int character) {
    return (character >= '0' && character <= '9') || character == '+' || character == ',' ||
           character == '-' || character == '.';
}

// Keys listed here leave keyDown at once, before type-over is considered, so pressing Shift or
// Left does not touch the text of a field just entered.
bool isIgnoredKey(int keyCode) {
    switch (keyCode) {
        case 0:
        case 2:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case 60:
        case 62:
        case 63:
        case 226:
            return true;
        default:
            return false;
    }
}

// A value as the quantity field shows it when it is left: the shortest form, empty for 0.
std::string plainValue(const std::string& text) {
    // A number beyond any amount is left as typed, for the save to refuse.
    const std::optional<Currency> value =
        Currency::parse(platform::trimLeft(core::commaToPoint(text)));
    if (!value) return text;
    return value->raw() == 0 ? std::string() : core::formatAmount(*value, 100);
}

}  // namespace

bool keepsPurchaseValues(const core::Till& till) {
    return till.registry.get("Tilit", "Erittely", "") == "1";
}

// The handlers hold a pointer to this form. The two text boxes share each handler and are told
// apart by the index, 0 for the date and 1 for the quantity.
IncomingGoodsDialog::IncomingGoodsDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdmem"), till_(till) {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    tulo.onGotFocus = [this](int index) { enterField(index); };
    tulo.onLostFocus = [this](int index) { leaveField(index); };
    tulo.onKeyPress = [this](int index, int& keyAscii) { keyPress(index, keyAscii); };
    tulo.onKeyDown = [this](int index, int& keyCode, int&) { keyDown(index, keyCode); };
}

void IncomingGoodsDialog::design() {
    noteChanged = false;
    quantityOnEntry_.clear();
    setCaption("Tulossa");
    // Tab means nothing in the fields: only their own keys move the focus.
    setTabWalks(false);
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    move(0, 0, 3600, 1500);
    Lab[1].setCaption("Koska");
    Lab[1].move(120, 180, 900, 285);
    tulo[kDate].move(1080, 150, 1300, 315);
    tulo[kDate].setMaxLength(11);
    Lab[2].setCaption("pp.kk.vvvv");
    Lab[2].move(2460, 180, 1000, 285);
    Lab[3].setCaption("Paljonko");
    Lab[3].move(120, 580, 900, 285);
    tulo[kQuantity].move(1080, 550, 1300, 315);
    tulo[kQuantity].setMaxLength(9);
    Lab[0].setCaption("kpl");
    Lab[0].move(2460, 580, 1000, 285);
}

// Leaves noteChanged as it is, since filling the fields is no edit by the user. It also runs when
// a product is shown on its window, so the dialog can hold a product's note before it is opened.
void IncomingGoodsDialog::preload(core::Till& till) {
    const ProductRecord& product = till.currentProduct;
    if (!product.hasIncomingGoods()) {
        tulo[kDate].setText("");
        deliveryDay = 0;
        tulo[kQuantity].setText("");
        quantityOnEntry_.clear();
        return;
    }
    deliveryDay = product.incomingDate;
    // In the purchase-value form the date text stays out of the field, but the day number above is
    // kept, so saving a new value writes the product's old date back with it.
    if (!keepsPurchaseValues(till)) tulo[kDate].setText(core::formatDateLong(product.incomingDate));
    tulo[kQuantity].setText(incomingQuantityText(till, product));
    // What the dialog opened with: a quantity that differs from it marks a change.
    quantityOnEntry_ = tulo[kQuantity].text();
}

void IncomingGoodsDialog::enterField(int index) {
    core::showFieldHelp(till_, kNoteHelp);
    ui::TextBox& field = tulo[index];
    field.setSelStart(0);
    field.setBackColor(ui::kBlack);
    field.setForeColor(ui::kWhite);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    // The comparison value is taken anew at each entry. A change made during an earlier visit to
    // the field is therefore remembered by noteChanged alone, which neither leaving nor entering
    // resets.
    if (index == kQuantity) quantityOnEntry_ = field.text();
}

void IncomingGoodsDialog::leaveField(int index) {
    ui::TextBox& field = tulo[index];
    field.setTabIndex(0);
    field.setBackColor(ui::kWhite);
    field.setForeColor(ui::kBlack);
    till_.replaceOnFirstKey = core::TypeOver::None;
    if (index != kQuantity) return;
    // The parsed values are compared, not the texts, so 7 retyped as 7.00 is no change. Two texts
    // that both fail to parse also count as equal.
    if (Currency::parse(field.text()) != Currency::parse(quantityOnEntry_)) noteChanged = true;
    field.setText(plainValue(field.text()));
}

// Setting keyAscii to 0 swallows the character. Enter and Esc are swallowed here too, as they are
// no number characters; their work is done in keyDown.
void IncomingGoodsDialog::keyPress(int index, int& keyAscii) {
    if (keyAscii == ui::kKeyBack || keyAscii == 127) return;
    if (!isNumberCharacter(keyAscii)) {
        keyAscii = 0;
        return;
    }
    // A quantity without a date would be a note of nothing: the date comes first.
    if (index == kQuantity && dateShown() && deliveryDay == 0) {
        keyAscii = 0;
        tulo[kDate].setFocus();
        return;
    }
    // The point is the decimal mark the field is parsed with: 12,50 typed stands as 12.50 in the
    // field.
    if (keyAscii == ',') keyAscii = '.';
}

void IncomingGoodsDialog::keyDown(int index, int& keyCode) {
    if (isIgnoredKey(keyCode)) return;
    ui::TextBox& field = tulo[index];
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            keyCode = 0;
            // The quantity field still has the focus when Enter saves, so leaveField has not
            // compared its value yet. Without this call saveProductMemo would find noteChanged
            // false and skip a quantity just typed.
            markIfQuantityChanged();
            if (index == kQuantity) {
                saveProductMemo(till_);
                hide();
            } else {
                confirmDate();
            }
            return;
        case ui::kKeyUp:
            keyCode = 0;
            if (index == kDate) {
                hide();
            } else if (dateShown()) {
                // Up on the quantity steps back to the date. Where the date is hidden it does
                // nothing, and the form stays open.
                tulo[kDate].setFocus();
            }
            return;
        case ui::kKeyEscape:
            field.setText("");
            break;
        default:
            break;
    }
    core::typeOver(till_, field);
}

void IncomingGoodsDialog::markIfQuantityChanged() {
    const ui::TextBox& quantity = tulo[kQuantity];
    if (platform::leadingDecimal(quantity.text()) != platform::leadingDecimal(quantityOnEntry_)) {
        noteChanged = true;
    }
}

// The date is read by its fixed positions, dd.mm.yyyy; days and months beyond their range carry
// over into the next month or year, and a year before 1999 (an empty date too) clears the note.
void IncomingGoodsDialog::confirmDate() {
    ui::TextBox& date = tulo[kDate];
    const long old = deliveryDay;
    const std::string text = date.text();
    // Positions count from 1, so 15.03.2025 gives 15, 03 and 2025. A short form shifts them: in
    // 1.2.2024 the year is read from position 7 as 24, which falls before 1999 and clears the
    // note.
    const long day = platform::leadingNumber(platform::mid(text, 1, 2));
    const long month = platform::leadingNumber(platform::mid(text, 4, 2));
    const long year = platform::leadingNumber(platform::mid(text, 7, 4));
    long dayNumber = 0;
    if (year > kLastYearWithoutNote) {
        // The month and day need not exist: 31.02.2025 becomes 3.3.2025, and 15.13.2025 becomes
        // 15.1.2026.
        const double carried = platform::dayNumber(static_cast<int>(year), static_cast<int>(month),
                                                   static_cast<int>(day));
        if (!platform::hasCalendarForm(carried)) {
            // No calendar holds it: the note stays as it was.
            date.setText("");
            tulo[kQuantity].setFocus();
            // Returning here leaves deliveryDay and noteChanged untouched, so Enter on an
            // unchanged quantity afterwards stores nothing.
            return;
        }
        dayNumber = static_cast<long>(carried);
    } else {
        date.setText("");
        tulo[kQuantity].setText("");
    }
    deliveryDay = static_cast<int32_t>(dayNumber);
    // Confirming the same day again is no change. Clearing a dated note has to be marked here,
    // because moving the focus below takes the emptied quantity as the new comparison value.
    if (dayNumber != old) noteChanged = true;
    tulo[kQuantity].setFocus();
}

void openIncomingGoodsDialog(core::Till& till) {
    // Lives until the function returns, so the dialog counts as open while the modal loop runs and
    // while the form is unloaded.
    const core::HotKeyDialog open(till);
    IncomingGoodsDialog& dialog = till.app->form<IncomingGoodsDialog>(till);
    dialog.preload(till);
    if (keepsPurchaseValues(till)) {
        dialog.Lab[3].setCaption("Hinta");
        dialog.Lab[0].setCaption("Eur");
        dialog.Lab[3].setTop(dialog.Lab[1].top());
        dialog.Lab[0].setTop(dialog.Lab[1].top());
        dialog.tulo[1].setTop(dialog.tulo[0].top());
        // Subtracts from the present height, 1500 less 400 giving 1100. A form kept loaded would
        // shrink again at the next opening.
        dialog.setHeight(dialog.height() - kDateRowHeight);
        dialog.setCaption("Ostoarvo");
        // Hiding the date box also changes how the keys behave, since dateShown() reads its
        // visibility.
        for (ui::Control* dateRow :
             {static_cast<ui::Control*>(&dialog.Lab[1]), static_cast<ui::Control*>(&dialog.tulo[0]),
              static_cast<ui::Control*>(&dialog.Lab[2])}) {
            dateRow->setVisible(false);
        }
    }
    dialog.showModal();
    dialog.unload();
}

}  // namespace products
