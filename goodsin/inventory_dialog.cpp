// The inventory dialog cdinv of the goods receipt (goodsin/inventory_dialog.h).

#include "goodsin/inventory_dialog.h"

#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/field_value.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "search/search_openers.h"
#include "ui/key_codes.h"

namespace goodsin {

using namespace platform::literals;

namespace {

using platform::Currency;

// The indices follow the order of the rows on the form. design() places the rows by them,
// keyDown() steps to a neighbour with index + 1 or - 1, and kInventoryFieldHelp is read by them,
// so the four values must stay consecutive from 0.
constexpr int kStockBefore = 0;
constexpr int kBought = 1;
constexpr int kStockAfter = 2;
constexpr int kNextInventory = 3;
constexpr int16_t kInventoryFieldHelp[] = {98, 24, 99, 100};
constexpr int kInventoryFieldLength = 9;
constexpr int kProposedDaysAhead = 365;
constexpr int kInventoryDeleteChar = 127;

// An emptied field counts as 0 here: with 10 bought and inv(2) emptied, the stock before becomes
// -10.
Currency inventoryValue(const ui::TextBox& field) {
    return core::amountValue(field.text());
}

std::string inventoryNumber(Currency value) {
    return core::formatAmount(value, 100);
}

// The search keys open no search in this dialog; they step forward as Enter and Down do.
bool movesToNextInventoryField(int keyCode) {
    return keyCode == ui::kKeyReturn || keyCode == ui::kKeyDown || search::isSearchKey(keyCode);
}

}  // namespace

InventoryDialog::InventoryDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdinv"), till_(till) {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    // Every showing starts at the stock after the purchase, the figure a count gives.
    onActivate = [this] { inv[kStockAfter].setFocus(); };
    // The focus handlers do the arithmetic, so a field must be left before the next is entered.
    // With 12 typed in inv(2) and 10 bought, leaving first sets inv(0) to 2, and entering another
    // quantity field then gives 2 + 10 = 12 again. The other way round the sum would be remade
    // from the old inv(0) and the correction lost.
    inv.onGotFocus = [this](int index) { enterField(index); };
    inv.onLostFocus = [this](int index) { leaveField(index); };
    inv.onKeyDown = [this](int index, int& keyCode, int& shift) { keyDown(index, keyCode, shift); };
    inv.onKeyPress = [this](int index, int& keyAscii) { keyPress(index, keyAscii); };
}

void InventoryDialog::design() {
    setCaption("Inventointi");
    setBorderStyle(ui::kBorderFixedDialog);
    // Without a control box the way out is acceptMonth(), which hides the form once the month is
    // accepted.
    setControlBox(false);
    move(0, 0, 4320, 2430);
    const char* const captions[] = {"Varastossa ennen ostoa", "Nyt ostettava määrä"_utf8,
                                    "Varasto oston jälkeen"_utf8, "Seuraava inventointi"};
    for (int index = kStockBefore; index <= kNextInventory; ++index) {
        const int top = 240 + 420 * index;
        Label1[index].setCaption(platform::w(captions[index]));
        Label1[index].move(180, top + 30, 2400, 285);
        inv[index].move(2700, top, 1200, 315);
        inv[index].setMaxLength(kInventoryFieldLength);
    }
}

void InventoryDialog::enterField(int index) {
    ui::TextBox& field = inv[index];
    if (index == kNextInventory) {
        // The cast drops the time of day, leaving the whole day number. From 15.3.2023 the
        // proposal is 14.3.2024, shown as "2024-03". It replaces whatever the field held, a month
        // typed earlier included.
        const double today = static_cast<double>(static_cast<int64_t>(till_.clock.now()));
        field.setText(core::formatDateLong(-(today + kProposedDaysAhead)));
    } else {
        // The sum is remade on entering any of the three quantity fields, not just inv(2), so it
        // also follows a change made to inv(0) or inv(1) after moving back up.
        inv[kStockAfter].setText(
            inventoryNumber(inventoryValue(inv[kStockBefore]) + inventoryValue(inv[kBought])));
    }
    core::showFieldHelp(till_, kInventoryFieldHelp[index]);
    core::colourForFocus(field, true);
    field.setSelStart(0);
    // Arms type-over for the field just entered: the first key typed replaces the value through
    // typeOver() in keyDown(), so "12" typed on 15 gives 12 and not 1215.
    till_.replaceOnFirstKey = core::TypeOver::Entered;
}

void InventoryDialog::leaveField(int index) {
    ui::TextBox& field = inv[index];
    core::colourForFocus(field, false);
    if (index == kNextInventory) {
        // A month left blank falls back to the one found with the product; any other text is kept
        // unchecked until acceptMonth().
        if (platform::trim(field.text()).empty())
            field.setText(till_.goodsin.line.nextInventoryFound);
        return;
    }
    // A corrected total works backwards into the stock before: 12 after the purchase less 10
    // bought is 2. The bought quantity is never changed by it.
    if (index == kStockAfter) {
        inv[kStockBefore].setText(
            inventoryNumber(inventoryValue(inv[kStockAfter]) - inventoryValue(inv[kBought])));
    } else {
        field.setText(inventoryNumber(inventoryValue(field)));
    }
    // Only the upper limit is tested, so negative quantities pass. The focus is already on its way
    // to another field when this runs, and setFocus() brings it back to the emptied one.
    if (inventoryValue(field) > till_.controlRecord.maxQuantity) {
        core::showMessage(till_, core::Message::quantityTooLarge);
        field.setText("");
        field.setFocus();
    }
}

void InventoryDialog::keyDown(int index, int& keyCode, int& shift) {
    if (core::isPassingFieldKey(keyCode)) return;
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            if (index == kNextInventory) {
                inv[kStockAfter].setFocus();
            } else if (index > kStockBefore) {
                inv[index - 1].setFocus();
            }
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            // The focus stays in the field. An emptied quantity enters the sums as 0 once the
            // field is left.
            inv[index].setText(index == kNextInventory ? till_.goodsin.line.nextInventoryFound
                                                       : std::string());
            return;
        default:
            break;
    }
    if (movesToNextInventoryField(keyCode)) {
        core::swallowKey(keyCode, shift);
        if (index == kNextInventory) {
            acceptMonth();
        } else {
            // Moving the focus runs leaveField() for this field, so a quantity beyond the limit
            // ends up back here in spite of the step forward.
            inv[index + 1].setFocus();
        }
        return;
    }
    core::typeOver(till_, inv[index]);
}

void InventoryDialog::keyPress(int index, int& keyAscii) {
    // Converted before the filter below, which lets "." through but not ",".
    if (keyAscii == ',') keyAscii = '.';
    // Characters are judged one at a time, not by their place in the number: "a,5/x-" typed in a
    // quantity leaves ".5-". The "/" passes in the month alone, where "2024/03" can be typed.
    const bool passes = platform::isDigit(static_cast<char>(keyAscii)) || keyAscii == '-' ||
                        keyAscii == '.' || keyAscii == ui::kKeyBack ||
                        keyAscii == kInventoryDeleteChar ||
                        (keyAscii == '/' && index == kNextInventory);
    if (!passes) keyAscii = 0;
}

// Called from inv(3) only, so the quantity fields have been left by then and inv(0) already
// follows a corrected inv(2). Everything is stored after the month has passed, so a refused month
// leaves the line and the window as they were.
void InventoryDialog::acceptMonth() {
    ui::TextBox& month = inv[kNextInventory];
    // The days come back as text, empty for a refused month. A past month is accepted with a
    // negative count: 2023-01 seen from 15.3.2023 gives -59.
    const std::string days = core::daysUntilYearMonth(till_, platform::trimRight(month.text()));
    if (days.empty()) {
        core::showMessage(till_, core::Message::inventoryMonthInvalid);
        month.setFocus();
        return;
    }
    ReceiptLine& line = till_.goodsin.line;
    line.nextInventory = month.text();
    line.inventoryIntervalDays = static_cast<int16_t>(core::wholeValue(days));
    GoodsReceiptWindow& window = till_.app->form<GoodsReceiptWindow>(till_);
    window.osto[0].setText(inventoryNumber(inventoryValue(inv[kBought])));
    // The stock before is handed over as counted on each acceptance, also when nobody changed a
    // figure in the dialog.
    window.showStockCounted(inventoryValue(inv[kStockBefore]));
    // Hiding ends the modal showing but keeps the form loaded, so its fields can still be read and
    // hold their texts at the next opening.
    hide();
}

}  // namespace goodsin
