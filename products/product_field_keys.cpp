// The product window's field array tryh: what a field proposes when it is entered, which
// characters it takes, and where Enter, Down and Up lead.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/key_register.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/product_field_texts.h"
#include "products/product_window.h"
#include "products/serial_number_dialogs.h"
#include "search/search_openers.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace products {

using namespace platform::literals;

namespace {

// The help texts of tryh(0) to tryh(9); the second price shares the first one's.
constexpr int16_t kFieldHelp[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 16};
constexpr int kKeyEquals = 61;
constexpr int kKeyQuestionCode = 63;
constexpr std::size_t kMostVatDigits = 2;

// The alert limit is not among these four, so a point or comma typed there is dropped by
// fieldKeyPress.
bool takesDecimalPoint(int field) {
    return field == kSalesPriceField || field == kSecondPriceField || field == kAveragePriceField ||
           field == kStockField;
}

}  // namespace

// Each lambda holds the bare window pointer, so the window has to outlive any event of these
// fields. In the group and class fields the search key is tried first: once taken it opens the
// list and never reaches fieldKeyDown, which would otherwise handle it as an ordinary key of the
// field.
void ProductWindow::wireFieldRules() {
    tryh.onGotFocus = [this](int index) { fieldGotFocus(index); };
    tryh.onLostFocus = [this](int index) { fieldLostFocus(index); };
    tryh.onKeyPress = [this](int index, int& keyAscii) { fieldKeyPress(index, keyAscii); };
    tryh.onKeyDown = [this](int index, int& keyCode, int& shift) {
        if ((index == kGroupField || index == kClassField) && search::takeSearchKey(keyCode)) {
            openList(index, shift);
            return;
        }
        fieldKeyDown(index, keyCode, shift);
    };
    // fieldForward sends the focus here from the inventory month, so Enter or Down on that field
    // leads to saveTrigger.
    Check3.onGotFocus = [this] { saveTrigger(); };
}

std::string ProductWindow::monthAYearAhead() const {
    // Rounding down drops the time of day, so the proposal is the same at any hour of one day.
    return core::formatDateLong(-(std::floor(till_.clock.now()) + kDaysInAYear));
}

// The order matters. The proposal must stand in the field before the caret is placed, and the
// focus is checked only afterwards, because proposeOnEntry can open a modal dialog that moves it.
// A field that lost the focus there is left uncoloured, and the type-over state is not touched on
// its behalf.
void ProductWindow::fieldGotFocus(int index) {
    ui::TextBox& field = tryh[index];
    field.setTabIndex(0);
    // A field numbered past the end of the table has no help text and skips this step.
    if (index < static_cast<int>(std::size(kFieldHelp))) {
        core::showFieldHelp(till_, kFieldHelp[index]);
    }
    proposeOnEntry(index);
    // The serial-number dialog may have taken the user on to another field.
    if (!field.hasFocus()) return;
    core::colourForFocus(field, true);
    field.setSelStart(0);
    if (till_.replaceOnFirstKey == core::TypeOver::Correcting) {
        // Back after a failed check: the value stays for correction, unless it is nothing.
        const platform::Currency value = storedAmount(field.text());
        // The caret goes behind the number: with 12.5 in the field, after four characters. The
        // formatted number can be longer than the text as typed, so the position is capped at the
        // field's own length.
        const auto shown = static_cast<int>(core::formatAmount(value, 100).size());
        field.setSelStart(std::min(shown, static_cast<int>(field.text().size())));
        // Zero, a text without a number and a negative stock are not above zero, so for them the
        // state stays Correcting.
        if (value > platform::Currency{}) till_.replaceOnFirstKey = core::TypeOver::None;
    } else {
        till_.replaceOnFirstKey = core::TypeOver::Entered;
    }
}

// The unit, the VAT rate and the alert limit get their default only while empty, so a value
// already there survives. The inventory month is replaced on every entry, and the stock field may
// open the serial-number dialog.
void ProductWindow::proposeOnEntry(int index) {
    ui::TextBox& field = tryh[index];
    switch (index) {
        case kGroupField:
        case kClassField:
            if (platform::trimRight(field.text()) == "*") field.setText("");
            Nuoli[index == kGroupField ? 2 : 4].setVisible(true);
            return;
        case kUnitField:
            if (field.text().empty()) field.setText("KPL");
            return;
        case kVatField:
            if (field.text().empty()) field.setText(till_.defaultVatRateText);
            return;
        case kStockField:
            countSerials();
            return;
        case kAlertLimitField:
            if (field.text().empty()) {
                field.setText(till_.registry.get("Asiakas", "OletaHraja", "1"));
            }
            return;
        case kInventoryMonthField: {
            const std::string proposal = monthAYearAhead();
            if (field.text().empty()) {
                field.setText(proposal);
                // Kept so that Esc in this field brings the proposal back instead of leaving the
                // field empty.
                inventoryMonthGiven = proposal;
            }
            // The interval to the month shown so far; the field then proposes a year from today.
            inventoryIntervalDays =
                storedInteger(core::daysUntilYearMonth(till_, platform::trimRight(field.text())));
            // This has to follow the interval: with the text set first, the days would be measured
            // to the proposal and not to the month that stood here.
            field.setText(proposal);
            return;
        }
        default:
            return;
    }
}

// A serial-numbered product's stock is the count of its serials, typed in cdser2.
void ProductWindow::countSerials() {
    ui::TextBox& stock = tryh[kStockField];
    if (!isSerialNumberProduct(till_, TNIMI1.text(), mpanot.text()) ||
        stock.text() == kNotCountedText) {
        return;
    }
    InventorySerialDialog& cdser2 = till_.app->form<InventorySerialDialog>(till_);
    // Back from the dialog: the focus returns here once.
    if (!cdser2.callerValue.empty()) {
        cdser2.callerValue.clear();
        return;
    }
    // The value doubles as the mark that the dialog has been opened. The focus coming back finds
    // it filled, clears it and returns; left empty, it would make that entry open the dialog
    // again. It therefore has to be set before showModal.
    cdser2.callerValue = core::formatAmount(storedAmount(stock.text()), 100);
    cdser2.productCode = platform::trim(Tkoodi1.text());
    cdser2.GetData();
    cdser2.showModal();
    // Both fields are shown before the focus can move on, since Down leads to the alert limit and
    // from there to the inventory month.
    tryh[kAlertLimitField].setVisible(true);
    tryh[kInventoryMonthField].setVisible(true);
    stock.setText(cdser2.counted.count);
    // Any other way out leaves the focus alone. When it does move, fieldGotFocus sees that the
    // stock field no longer has it and stops.
    if (cdser2.counted.exit == SerialBoxExit::Up) {
        tryh[kAveragePriceField].setFocus();
    } else if (cdser2.counted.exit == SerialBoxExit::Down) {
        tryh[kAlertLimitField].setFocus();
    }
}

// Setting keyAscii to 0 drops the character. The comma becomes a point before the field rules run,
// so it is accepted exactly where a point is. Outside the text fields, a character that no rule
// lets through falls to the last line and is dropped.
void ProductWindow::fieldKeyPress(int index, int& keyAscii) {
    switch (keyAscii) {
        case ui::kKeyEscape:
        case ui::kKeyReturn:
        case '<':
        case '>':
        case ui::kKeyLessGreater:
        case '?':
            keyAscii = 0;
            return;
        case ',':
            keyAscii = '.';
            break;
        default:
            break;
    }
    if (index == kGroupField || index == kClassField || index == kUnitField) {
        if (keyAscii > 'A' - 1) {
            // The cast to unsigned char keeps a letter above 127 from coming back as a negative
            // code.
            keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
        }
        return;
    }
    // Two digits stand: not even Backspace changes them, only Delete, Esc and typing over.
    if (index == kVatField && platform::trim(tryh[index].text()).size() >= kMostVatDigits) {
        keyAscii = 0;
        return;
    }
    if (index == kInventoryMonthField && (keyAscii == '/' || keyAscii == '-')) return;
    // Control characters pass, or Backspace would stop working in the number fields.
    if (keyAscii < ' ' || keyAscii == kCharDeleteWord ||
        platform::isDigit(static_cast<char>(keyAscii))) {
        return;
    }
    if (keyAscii == '.' && takesDecimalPoint(index)) return;
    if (keyAscii == '-' && index == kStockField) return;
    keyAscii = 0;
}

// Enter, Down and Up are swallowed before the focus moves, so the same key is not handled again.
// Keys that are neither navigation nor on the list of exceptions end in typeOver, which applies
// the state fieldGotFocus left in replaceOnFirstKey.
void ProductWindow::fieldKeyDown(int index, int& keyCode, int& shift) {
    ui::TextBox& field = tryh[index];
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            fieldForward(index);
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            fieldBack(index);
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            if (index == kInventoryMonthField) {
                // Returns before typeOver, so the restored month stays in the field.
                field.setText(inventoryMonthGiven);
                return;
            }
            field.setText("");
            break;
        case kKeyEquals:
            if (index == kGroupField || index == kClassField) return;
            break;
        // These keys return before typeOver: moving about in the field, or pressing Shift ahead of
        // a character, does not count as typing.
        case ui::kKeyLess:
        case ui::kKeyGreater:
        case ui::kKeyLessGreater:
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case kKeyQuestionCode:
            return;
        default:
            break;
    }
    core::typeOver(till_, field);
}

void ProductWindow::fieldForward(int index) {
    switch (index) {
        case kGroupField:
        case kClassField:
            if (takeGroupOrClass(index)) tryh[index + 1].setFocus();
            return;
        case kSalesPriceField:
            // The second price stands outside the number order of the fields, so the step to it
            // and from it is spelled out; while it is hidden the path goes straight to the unit.
            tryh[tryh[kSecondPriceField].visible() ? kSecondPriceField : kUnitField].setFocus();
            return;
        case kSecondPriceField:
            tryh[kUnitField].setFocus();
            return;
        case kStockField:
            stockStep();
            return;
        case kAlertLimitField:
            // An empty limit or a text without a number reads 0 and brings the same notice. The
            // notice only informs: the focus moves on after it.
            if (storedAmount(tryh[index].text()) == platform::Currency{}) {
                till_.boxes.show(
                    " Poistaa tuotteen hakemistosta heti \r\n kun tavaraa ei enää ole varastossa "_w,
                    ui::kOkOnly, "PASSIVOINTI");
            }
            tryh[kInventoryMonthField].setFocus();
            return;
        case kInventoryMonthField:
            Check3.setFocus();
            return;
        default:
            tryh[index + 1].setFocus();
            return;
    }
}

// A group or class name not in the key register is created only when the user wants it.
bool ProductWindow::takeGroupOrClass(int index) {
    const std::string name = platform::trimRight(tryh[index].text());
    // Groups and classes share one key register and are told apart by the first letter, so the
    // same name can stand in it once as a group and once as a class.
    const std::string key = (index == kGroupField ? "R" : "S") + name;
    if (name.empty() || core::findKeyIndexPosition(till_, key) >= 0) return true;
    const bool group = index == kGroupField;
    // The second button is the default, so pressing Enter once more out of habit creates nothing.
    const int answer =
        till_.boxes.show(group ? "Haluatko perustaa uuden tuoteryhmän ?"_w
                               : "Haluatko perustaa uuden tuoteluokan ?"_w,
                         ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2,
                         group ? "Tuoteryhmää ei löytynyt"_w : "Tuoteluokkaa ei löytynyt"_w);
    // False keeps the focus in the field, where the name can be corrected.
    if (answer != ui::kAnswerYes) return false;
    core::findOrCreateKeyRecord(till_, key);
    return true;
}

void ProductWindow::fieldBack(int index) {
    ui::Control* target = nullptr;
    if (index == kGroupField) {
        target = &mpanot;
    } else if (index == kSecondPriceField) {
        target = &tryh[kSalesPriceField];
    } else if (index == kUnitField && tryh[kSecondPriceField].visible()) {
        target = &tryh[kSecondPriceField];
    } else {
        // Counting down relies on the field numbers following the order on the window. A unit
        // field whose second price is hidden also comes here and goes to the field before it.
        target = &tryh[index - 1];
    }
    if (target->enabled()) {
        target->setFocus();
        return;
    }
    // The product lock keeps the field: the user is back at an empty code.
    clearEntryFields(till_);
    codeState = core::CodeFieldState::Locked;
    Tkoodi1.setText("");
    Tkoodi1.setFocus();
}

}  // namespace products
