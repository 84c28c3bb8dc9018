// The supplier's address, notes, annual discount, group and passive flag: what each key does in
// them and where the focus goes on.

#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/file_table.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "customers/party_text_keys.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/supplier_header.h"
#include "goodsin/supplier_header_rules.h"
#include "platform/text.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace goodsin {

using namespace platform::literals;

namespace {

// Indexes into three control arrays of the window: the address into torek, the discount and group
// into tryhma, the passive flag and the two focus stops after it into Chkp. The address and the
// passive flag can therefore both be 0.
constexpr int kSupplierAddressBox = 0;
constexpr int kAnnualDiscountBox = 10;
constexpr int kSupplierGroupBox = 11;
constexpr int kSupplierPassiveBox = 0;
constexpr int kSupplierFocusUp = 1;
constexpr int kSupplierFocusDown = 2;
constexpr int16_t kSupplierAddressHelp = 101;
constexpr int16_t kSupplierNotesHelp = 102;
constexpr int16_t kAnnualDiscountHelpLine = 120;
constexpr int16_t kSupplierGroupHelpLine = 103;
constexpr int16_t kSupplierPassiveHelp = 49;
// The longest text in the address field that is still tried as a supplier code; one of 11
// characters stays an address.
constexpr std::size_t kAddressCodeLength = 10;

}  // namespace

// The caret starts at 0, where enterLeavesTextBlock lets Enter out at once, so the buyer can pass
// a filled block without changing it. textBlockLostFocus clears inSupplierText again.
void SupplierHeader::textBlockGotFocus(int index) {
    ui::TextBox& box = w_.torek[index];
    w_.inSupplierText = true;
    box.setTabIndex(0);
    core::colourForFocus(box, true);
    box.setSelStart(0);
    core::showFieldHelp(till_,
                        index == kSupplierAddressBox ? kSupplierAddressHelp : kSupplierNotesHelp);
}

void SupplierHeader::textBlockLostFocus(int index) {
    ui::TextBox& box = w_.torek[index];
    w_.inSupplierText = false;
    // The line breaks typed only to get out by Enter are dropped here: "KATU 1" followed by two of
    // them becomes "KATU 1" again. Breaks between lines stay.
    const std::string kept = withoutTrailingLineBreaks(box.text());
    if (kept != box.text()) box.setText(kept);
    box.setSelStart(0);
    core::colourForFocus(box, false);
}

void SupplierHeader::textBlockKeyPress(int index, int& keyAscii) {
    customers::filterPartyTextBlockChar(keyAscii, w_.torek[index].selStart());
}

void SupplierHeader::textBlockKeyDown(int index, int& keyCode, int& shift) {
    ui::TextBox& box = w_.torek[index];
    const std::string text = box.text();
    const int caret = box.selStart();
    switch (keyCode) {
        case ui::kKeyReturn:
            // Tried before the leaving rule, because a code such as "100" with the caret behind it
            // would otherwise just get a line break. After a copy the focus stays and the caret is
            // at 0, so the next Enter leaves, unless the new text is itself a supplier code.
            if (index == kSupplierAddressBox && till_.installationVariant == "ZUZEDIZ" &&
                copyAddressFromSupplierCode()) {
                core::swallowKey(keyCode, shift);
                return;
            }
            if (enterLeavesTextBlock(text, caret)) {
                core::swallowKey(keyCode, shift);
                textBlockForward(index, false);
            }
            // Not swallowed here, so the key goes on and becomes the line break.
            return;
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            // A text of one line, or the caret at the end, leaves in the full form. With "RIVI 1"
            // and "RIVI 2" on two lines and the caret at 8, neither holds: the caret finds no line
            // below and the block is left in the short form.
            if (downLeavesTextBlock(text, caret)) {
                textBlockForward(index, false);
            } else if (!customers::movePartyTextBlockCaret(box, 1)) {
                // The key found no line below: as when it is let go where it was pressed.
                textBlockForward(index, true);
            }
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            // At caret 0 the block is left without trying a move; elsewhere on the first line the
            // failed move leads out as well.
            if (caret == 0 || !customers::movePartyTextBlockCaret(box, -1)) textBlockBack(index);
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            box.setText("");
            return;
        default:
            return;
    }
}

// shortForm counts only for the notes, where it goes on to endHeader; from the address both forms
// lead to the same field.
void SupplierHeader::textBlockForward(int index, bool shortForm) {
    if (index == kSupplierNotesBox) {
        endHeader(shortForm);
        return;
    }
    // Where the discount is hidden the group follows the address directly; discountOrAddress skips
    // it the same way on the road back.
    if (w_.tryhma[kAnnualDiscountBox].visible()) {
        w_.tryhma[kAnnualDiscountBox].setFocus();
    } else {
        w_.tryhma[kSupplierGroupBox].setFocus();
    }
}

// From the address back to an empty code, which creates nothing; from the notes to the flag.
void SupplierHeader::textBlockBack(int index) {
    if (index == kSupplierAddressBox) {
        w_.akoodi2.setText("");
        w_.akoodi2.setFocus();
        return;
    }
    w_.Chkp[kSupplierPassiveBox].setFocus();
}

bool SupplierHeader::copyAddressFromSupplierCode() {
    ui::TextBox& address = w_.torek[kSupplierAddressBox];
    const std::string code = address.text();
    // The length is tested first, so a longer address costs no search. The record number used
    // below is taken from till_.keyProbe right after this search for the "H" key; another key
    // search in between could replace it.
    if (code.size() > kAddressCodeLength || core::findKeyIndexPosition(till_, "H" + code) <= 0)
        return false;
    const auto info = core::readRecord<customers::KeyInfoRecord>(till_.files.at(core::kKeyInfoSlot),
                                                                 till_.keyProbe.recordNumber);
    address.setText(info ? platform::trimRight(info->infoText.view()) : "");
    address.setSelStart(0);
    w_.inSupplierText = true;
    return true;
}

void SupplierHeader::discountOrGroupGotFocus(int index) {
    ui::TextBox& box = w_.tryhma[index];
    box.setTabIndex(0);
    // A group of "*" is shown as an empty field while the buyer is in it; discountOrGroupLostFocus
    // puts the "*" back if nothing was typed.
    if (index == kSupplierGroupBox && platform::trim(box.text()) == "*") box.setText("");
    box.setSelStart(0);
    core::colourForFocus(box, true);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    if (index == kAnnualDiscountBox) {
        core::showFieldHelp(till_, kAnnualDiscountHelpLine);
        return;
    }
    core::showFieldHelp(till_, kSupplierGroupHelpLine);
    w_.Nuoli[22].setVisible(true);
}

void SupplierHeader::discountOrGroupLostFocus(int index) {
    ui::TextBox& box = w_.tryhma[index];
    core::colourForFocus(box, false);
    if (index == kSupplierGroupBox) {
        w_.Nuoli[22].setVisible(false);
        if (platform::trim(box.text()).empty()) box.setText("*");
        return;
    }
    // A dialog over the window takes the focus for a while: the check waits for its return.
    if (till_.dialogOpenFlag == -1) return;
    // Covers the ways out that the key-down handler does not see, such as a focus set straight on
    // another field. "100.5" brings the message and the focus back, while "100" passes.
    if (annualDiscountTooHigh(box.text())) {
        core::showMessage(till_, core::Message::discountOverHundred);
        box.setFocus();
        return;
    }
    // Rewritten only after the limit has passed, so a refused value stays as it was typed for the
    // buyer to correct.
    const std::string shown = annualDiscountShown(box.text());
    if (shown != box.text()) box.setText(shown);
}

void SupplierHeader::discountOrGroupKeyPress(int index, int& keyAscii) {
    customers::filterPartyDiscountOrGroupChar(keyAscii, w_.tryhma[index].text(),
                                              index == kSupplierGroupBox, "");
}

void SupplierHeader::discountOrGroupKeyDown(int index, int& keyCode, int& shift) {
    ui::TextBox& box = w_.tryhma[index];
    switch (keyCode) {
        // These keys go on unswallowed and do not reach core::typeOver, which is meant for keys
        // that change the value.
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            if (index == kAnnualDiscountBox) {
                discountForward();
            } else {
                groupForward();
            }
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            if (index == kSupplierGroupBox) {
                discountOrAddress();
            } else if (annualDiscountTooHigh(box.text())) {
                // The field still has the focus, so a refusal needs nothing but the message.
                core::showMessage(till_, core::Message::discountOverHundred);
            } else {
                w_.torek[kSupplierAddressBox].setFocus();
            }
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            box.setText("");
            return;
        default:
            core::typeOver(till_, box);
            return;
    }
}

void SupplierHeader::discountForward() {
    // Asked before the focus moves: a refused value keeps the field, and the lost-focus handler
    // does not show the message a second time.
    if (annualDiscountTooHigh(w_.tryhma[kAnnualDiscountBox].text())) {
        core::showMessage(till_, core::Message::discountOverHundred);
        return;
    }
    w_.tryhma[kSupplierGroupBox].setFocus();
}

// A group typed that does not exist yet is created only when the buyer says so; the supplier
// points at it when the header is saved.
void SupplierHeader::groupForward() {
    // The name is looked up with "G" in front, so "TUKUT" is the key "GTUKUT". An empty name is
    // passed as an empty string, not as a bare "G".
    const std::string name = platform::trim(w_.tryhma[kSupplierGroupBox].text());
    if (!customers::partyGroupExistsOrCreated(till_, name.empty() ? "" : "G" + name,
                                              "Haluatko perustaa uuden toimittajaryhmän ?"_w,
                                              "Toimittajaryhmää ei löytynyt"_w))
        return;
    w_.Chkp[kSupplierPassiveBox].setFocus();
}

void SupplierHeader::discountOrAddress() {
    if (w_.tryhma[kAnnualDiscountBox].visible()) {
        w_.tryhma[kAnnualDiscountBox].setFocus();
    } else {
        w_.torek[kSupplierAddressBox].setFocus();
    }
}

void SupplierHeader::passiveGotFocus(int index) {
    switch (index) {
        case kSupplierPassiveBox:
            core::showFieldHelp(till_, kSupplierPassiveHelp);
            return;
        // Below the visible area: reached by the focus only, they pass it on.
        case kSupplierFocusUp:
            // This stop leads up to the group and the next one down to the notes, the same
            // neighbours that Up and Down have in passiveKeyDown.
            w_.tryhma[kSupplierGroupBox].setFocus();
            return;
        case kSupplierFocusDown:
            w_.torek[kSupplierNotesBox].setFocus();
            return;
        default:
            return;
    }
}

void SupplierHeader::passiveKeyDown(int index, int& keyCode, int& shift) {
    if (index != kSupplierPassiveBox) return;
    ui::CheckBox& passive = w_.Chkp[kSupplierPassiveBox];
    switch (keyCode) {
        // Listed so that they stay out of the default branch, where they would toggle the flag.
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case ui::kKeyRight:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            w_.torek[kSupplierNotesBox].setFocus();
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            w_.tryhma[kSupplierGroupBox].setFocus();
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            // Esc unticks whatever the flag was, where the default branch would tick an empty box.
            passive.setValue(ui::kUnchecked);
            return;
        default:
            // The box toggles on every other key, Space included, and nothing else sees it.
            core::swallowKey(keyCode, shift);
            // Any value other than kUnchecked becomes kUnchecked, so a second key undoes the
            // first.
            passive.setValue(passive.value() == ui::kUnchecked ? ui::kChecked : ui::kUnchecked);
            return;
    }
}

}  // namespace goodsin
