// The fields of the settings pages: what entering and leaving one does, and the keys of the text
// fields yrtie and the boxes Chk.

#include <algorithm>
#include <string>

#include "admin/settings_window.h"
#include "cards/bank_name.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/key_codes.h"

namespace admin {

namespace {

// The numeric value of the text in `digits` digits with leading zeros ("" is 0).
std::string zeroPadded(const std::string& text, int digits) {
    // A negative number counts as 0, so no sign can end up among the leading zeros.
    const long value = std::max(0L, platform::leadingNumber(text));
    std::string number = std::to_string(value);
    // Only ever lengthens: "7" in 3 digits becomes "007", "123" stays, and a number with more
    // digits is kept whole.
    if (static_cast<int>(number.size()) < digits) {
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    }
    return number;
}

}  // namespace

void SettingsWindow::wirePageFields() {
    yrtie.onGotFocus = [this](int index) { textFieldGotFocus(index); };
    yrtie.onLostFocus = [this](int index) { textFieldLostFocus(index); };
    yrtie.onKeyDown = [this](int index, int& keyCode, int& shift) {
        textFieldKeyDown(index, keyCode, shift);
    };
    yrtie.onKeyPress = [this](int index, int& keyAscii) { textFieldKeyPress(index, keyAscii); };
    yrtie.onChange = [this](int index) {
        // The bank name is renewed before the slip is composed, so both follow the same code.
        if (index == 4) showBankName();
        slipFollows(yrtie[index]);
    };
    Chk.onGotFocus = [this](int index) { boxGotFocus(index); };
    Chk.onKeyDown = [this](int index, int& keyCode, int& shift) {
        boxKeyDown(index, keyCode, shift);
    };
    Chk.onClick = [this](int index) { slipFollows(Chk[index]); };
}

void SettingsWindow::slipFollows(const ui::Control& changed) {
    // Only the user's own change: the page's loading and the purge's progress draw their own.
    if (!changed.hasFocus()) return;
    mlykuitti(till_);
    teekuitti(till_);
}

void SettingsWindow::showBankName() {
    // Two blanks are added and two characters taken, so the lookup gets exactly two: "3" is sought
    // as "3 " and an empty field as two blanks.
    bankName_ = cards::lookUpBankName(till_, platform::left(yrtie[4].text() + "  ", 2));
    ltpk.setCaption(bankName_);
}

// Called by each field and box as it gets the focus. The colour of the page's frame doubles as the
// state: qbColor(1) on the page means the page list was active until now, so the two frames swap
// colours once and further fields of the page leave them alone.
void SettingsWindow::enterField(int16_t help) {
    ui::Frame& page = mlyfram[static_cast<int>(currentPage())];
    if (page.foreColor() == *ui::qbColor(1)) {
        page.setForeColor(core::frameCaptionColour(till_));
        mlyfra.setForeColor(*ui::qbColor(1));
    }
    mlykuitti(till_);
    teekuitti(till_);
    // Help number 0 leaves the help shown before in place.
    if (help != 0) core::showFieldHelp(till_, help);
}

void SettingsWindow::showEditingColours(ui::TextBox& field) {
    field.setBackColor(ui::kBlack);
    field.setForeColor(ui::kWhite);
    // The caret starts at the front; in the limit date this puts it on the day, the part that +
    // and - then step.
    field.setSelStart(0);
}

void SettingsWindow::showNormalColours(ui::TextBox& field) {
    field.setBackColor(ui::kWhite);
    field.setForeColor(ui::kBlack);
    field.setSelStart(0);
}

void SettingsWindow::focusStop(FieldStop stop) {
    if (stop.isBox) {
        Chk[stop.index].setFocus();
    } else {
        yrtie[stop.index].setFocus();
    }
}

void SettingsWindow::textFieldGotFocus(int index) {
    showEditingColours(yrtie[index]);
    // Arms the replacement: the first key typed into a field just entered replaces its old
    // content.
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    enterField(textFieldSpec(index).help);
}

void SettingsWindow::textFieldLostFocus(int index) {
    ui::TextBox& field = yrtie[index];
    showNormalColours(field);
    till_.replaceOnFirstKey = core::TypeOver::None;
    // Padded on leaving by whatever way, so an empty field 1 becomes "000000000" and "7" in field
    // 2 becomes "007".
    if (index == 1) field.setText(zeroPadded(field.text(), 9));
    if (index == 2) field.setText(zeroPadded(field.text(), 3));
}

void SettingsWindow::nextField(FieldStop from) {
    const std::optional<SettingsPage> page = pageOfStop(from);
    if (!page) return;
    const auto order = focusOrder(*page);
    // pageOfStop found the stop in this same order, so the search cannot miss and at + 1 is valid.
    const auto at = std::find(order.begin(), order.end(), from);
    // Past the last stop the page is saved instead: from yrtie(13) on the bank page, Enter calls
    // viesivut.
    if (at + 1 == order.end()) {
        viesivut(till_, static_cast<int>(*page));
    } else {
        focusStop(*(at + 1));
    }
}

void SettingsWindow::previousField(FieldStop from) {
    const std::optional<SettingsPage> page = pageOfStop(from);
    if (!page) return;
    const auto order = focusOrder(*page);
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.begin()) {
        // Up on the first stop abandons the page: the fields are refilled from the records before
        // the option gets the focus.
        luesivut(till_);
        focusOption(static_cast<int>(*page));
    } else {
        focusStop(*(at - 1));
    }
}

void SettingsWindow::textFieldKeyDown(int index, int& keyCode, int& /*shift*/) {
    const int key = keyCode;
    // Asked before the switch, since the default branch would empty a field just entered. After
    // Right the old text stays and further typing adds to it.
    if (core::keepsContent(till_, key)) return;
    switch (key) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            keyCode = 0;
            nextField({false, index});
            return;
        case ui::kKeyUp:
            keyCode = 0;
            previousField({false, index});
            return;
        case ui::kKeyEscape:
            keyCode = 0;
            yrtie[index].setText("");
            return;
        case ui::kKeyTab:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
            keyCode = 0;
            return;
        default:
            // Shift or Ctrl alone must not empty the field. This happens on key down, before the
            // character is filtered, so a refused character still clears the old text.
            if (!ui::isModifierKey(key)) core::typeOver(till_, yrtie[index]);
    }
}

void SettingsWindow::textFieldKeyPress(int index, int& keyAscii) {
    keyAscii = filterTypedCharacter(textFieldSpec(index).keys, keyAscii);
}

void SettingsWindow::boxGotFocus(int index) {
    enterField(checkBoxHelp(index));
    // The save triggers act on merely getting the focus; no key is needed on them.
    if (index == kReceiptSaveBox) {
        viesivut(till_, static_cast<int>(SettingsPage::Receipts));
    } else if (index == kPurgeSaveBox) {
        viesivut(till_, static_cast<int>(SettingsPage::Purge));
    }
}

void SettingsWindow::boxKeyDown(int index, int& keyCode, int& /*shift*/) {
    const int key = keyCode;
    // These keys are left to the control itself: Space toggles the box there, and toggling it here
    // too would undo that.
    if (key == ui::kKeyTab || key == ui::kKeySpace || key == ui::kKeyEnd || key == ui::kKeyLeft ||
        key == ui::kKeyRight || ui::isModifierKey(key)) {
        return;
    }
    keyCode = 0;
    ui::CheckBox& box = Chk[index];
    if (key == ui::kKeyReturn) {
        // Box 4 saves at once rather than through trigger 5, and box 6 goes on to the phone field
        // as the invoicing order has it. The other boxes step to the next index, so Enter on 18
        // focuses trigger 19 and saves the purge.
        if (index == 4) {
            viesivut(till_, static_cast<int>(SettingsPage::Receipts));
        } else if (index == 6) {
            yrtie[7].setFocus();
        } else {
            Chk[index + 1].setFocus();
        }
    } else if (key == ui::kKeyEscape) {
        box.setValue(ui::kUnchecked);
    } else {
        // What remains toggles the box, Up and Down included, so the arrows do not leave it.
        box.setValue(box.value() == ui::kChecked ? ui::kUnchecked : ui::kChecked);
    }
}

}  // namespace admin
