/*
 * Runs the focus, typing and keys of the customer code field, so that a code typed but not taken
 * never replaces the customer in force. Gaining the focus saves code, heading and note in
 * customerInForce; losing it puts them back unless settled or searching is set there. Key-press
 * filters and upper-cases the characters, while key-down acts on the control keys and leaves the
 * taking itself to takeCustomer. Both share customerCodeLocked: "=" sets it to -1, and entering,
 * leaving, Esc and Up clear it.
 */
#include "sale/customer_code_field.h"

#include <string>

#include "core/control_record.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/messages.h"
#include "core/module_switch.h"
#include "core/number_series.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/party_numbers.h"
#include "devices/receipt_blocks.h"
#include "devices/receipt_text.h"
#include "platform/text.h"
#include "sale/customer_frame.h"
#include "sale/customer_taking.h"
#include "sale/field_value.h"
#include "sale/line_field.h"
#include "sale/on_screen_receipt.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr int16_t kHelpCustomerCode = 1;
constexpr const char* kAnonymousCustomerCode = "*";
constexpr ui::Color kLineFrameWhileCustomer = ui::rgb(0, 0, 128);
constexpr int kPaymentSeparatorTop = 1350;
// Key codes that the field leaves alone; 2 and 63 come from card readers and the keyboard's
// layouts, never as a key of their own.
constexpr int kCodeIgnoredKey2 = 2;
constexpr int kCodeIgnoredKey63 = 63;
constexpr int kTrackFieldSeparator = '=';
// Six digits fit the int32 counter; of "12345678" typed, "123456" is used.
constexpr std::size_t kCustomerCounterDigits = 6;

// The customer in force is saved before the field is touched. With "*" in force the field is
// emptied for typing, but the saved code is still "*", so leaving without a choice brings the "*"
// back.
void enterCustomerCode(core::Till& till, SaleWindow& w) {
    ui::TextBox& code = w.akoodi0;
    SaleWindow::CustomerInForce& inForce = w.customerInForce;
    // Back from the customer list the customer in force is still the one before it opened.
    if (!inForce.searching) {
        inForce.code = code.text();
        inForce.caption = w.customerCaption();
        inForce.note = w.customerNote();
    }
    // Both flags describe a single stay in the field; a settled left over from the last one would
    // stop leaveCustomerCode from restoring.
    inForce.searching = false;
    inForce.settled = false;

    code.setTabIndex(0);
    w.customerCodeLocked = 0;
    // The offers and orders are looked for again for the customer taken next.
    till.app->form<StoredDocumentDialog>().forgetMark();
    const bool voucherOpen = w.hasGoodsLines();
    // Tested before the "*" is emptied below, so a field holding "*" does not close the frame or
    // clear the receipt picture here.
    if (platform::trimRight(code.text()).empty() && !voucherOpen) {
        collapseCustomerFrame(w);
        w.myykuitti.cls();
    }
    if (platform::trim(code.text()) == kAnonymousCustomerCode) {
        code.setText("");
        w.showNoCustomerHeading();
    }
    code.setSelStart(0);
    markCustomerCode(w, true);
    till.replaceOnFirstKey = core::TypeOver::Entered;
    w.Nuoli[10].setVisible(true);
    const std::string trimmed = platform::trimRight(code.text());
    if (trimmed != code.text()) code.setText(trimmed);

    w.piFrame.setCaption("Asiakkaan valinta");
    if (!voucherOpen)
        devices::composeReceiptBlock(till, devices::receipt_block::kClearKassaReceipt);
    core::showFieldHelp(till, kHelpCustomerCode);
    w.Asframe.setForeColor(core::frameCaptionColour(till));
    w.myframe.setForeColor(kLineFrameWhileCustomer);
    w.maline.setTop(kPaymentSeparatorTop);
    w.vtex[2].setVisible(false);
}

// Undoes a code that was typed but not taken: with "100" in force and "55" typed, the field shows
// "100" again with its old heading and note. Blanks around the code do not count as a change.
void leaveCustomerCode(SaleWindow& w) {
    markCustomerCode(w, false);
    w.Nuoli[10].setVisible(false);
    w.customerCodeLocked = 0;
    const SaleWindow::CustomerInForce& inForce = w.customerInForce;
    // During a search the saved customer must stay as it is, since enterCustomerCode takes no new
    // copy on the way back from the list.
    if (inForce.settled || inForce.searching) return;
    if (platform::trim(w.akoodi0.text()) == platform::trim(inForce.code)) return;
    w.akoodi0.setText(inForce.code);
    w.showCustomerHeading(inForce.caption, inForce.note);
}

// A key code set to 0 is dropped. Codes below "A", digits and Backspace among them, pass unchanged
// unless listed here.
void customerCodeKeyPress(SaleWindow& w, int& keyAscii) {
    if (w.customerCodeLocked == -1) {
        keyAscii = 0;
        return;
    }
    switch (keyAscii) {
        case 0:
        case '\n':
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '%':
        case ';':
        case '<':
        case '>':
        case '?':
            keyAscii = 0;
            return;
        case kTrackFieldSeparator:
            keyAscii = 0;
            // The rest of a card's track is dropped from here on: ";1234=99?" leaves "1234" in the
            // field.
            w.customerCodeLocked = -1;
            return;
        default:
            break;
    }
    if (keyAscii <= 'A' - 1) return;
    // The unsigned cast keeps codes above 127 positive where char is signed: byte 0xC4 gives 196,
    // not -60.
    keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
}

// Enter closes the frame first; with a voucher open the receipt comes back into view.
void closeForEnter(core::Till& till, SaleWindow& w) {
    collapseCustomerFrame(w);
    if (!w.hasGoodsLines()) return;
    w.piFrame.setCaption("Kuitti");
    w.myynayta(till, kEndViewOffset, kEndViewKeep);
    scrollSaleReceipt(till, 0);
    devices::composeReceiptText(till, devices::receipt_text::kSubtotal);
}

// Up with no voucher open: the customer let go and back to the menu.
void backToMenu(core::Till& till, SaleWindow& w) {
    collapseCustomerFrame(w);
    w.akoodi0.setText("");
    w.customerCodeLocked = 0;
    w.showNoCustomerHeading();
    emptyCustomerDetails(w);
    core::enableEntryFields(till, 0);
    // Set before the module switch, which may take the focus away; otherwise leaveCustomerCode
    // would write the old customer back into the emptied field.
    w.customerInForce.settled = true;
    core::switchModule(till, core::kMenuJob);
    w.Tkoodi0.setEnabled(true);
    w.Tkoodi0.setTabIndex(0);
}

// Insert: the next free customer number; Shift+Insert on a number first starts the counter there.
void proposeCustomerNumber(core::Till& till, SaleWindow& w, int shift) {
    const std::string typed = platform::trim(w.akoodi0.text());
    // One bracket covers both the moved counter and the search for the free number, and the field
    // shows the number only after the commit.
    core::WriteModeScope bracket(till);
    if ((shift & ui::kShiftMask) != 0 && !typed.empty() && till.installationVariant != "ZUZEDIZ") {
        core::loadControlRecord(till).lastCustomerNumber =
            static_cast<int32_t>(wholeValue(typed.substr(0, kCustomerCounterDigits)));
        core::storeControlRecord(till);
    }
    const std::string number = customers::nextFreePartyNumber(till, "A");
    bracket.commit();
    w.akoodi0.setText(number);
    w.akoodi0.setSelStart(static_cast<int>(number.size()));
    // The proposed number must survive the next key, which is therefore not treated as the first
    // one after entry.
    till.replaceOnFirstKey = core::TypeOver::None;
}

}  // namespace

void markCustomerCode(SaleWindow& w, bool focused) {
    w.akoodi0.setBackColor(focused ? ui::kBlack : ui::kWhite);
    w.akoodi0.setForeColor(focused ? ui::kWhite : ui::kBlack);
}

void wireCustomerCodeField(core::Till& till, SaleWindow& w) {
    w.akoodi0.onGotFocus = [&till, &w] { enterCustomerCode(till, w); };
    w.akoodi0.onLostFocus = [&w] { leaveCustomerCode(w); };
    w.akoodi0.onKeyPress = [&w](int& keyAscii) { customerCodeKeyPress(w, keyAscii); };
    // Checked on key-up because only then has the key changed the text, for instance when the last
    // character was deleted.
    w.akoodi0.onKeyUp = [&w](int& /*keyCode*/, int& /*shift*/) {
        if (platform::trimRight(w.akoodi0.text()).empty()) collapseCustomerFrame(w);
    };
}

void customerCodeKeyDown(core::Till& till, SaleWindow& w, int& keyCode, int& shift) {
    if (keyCode == ui::kKeyPlus && shift == ui::kShiftMask) {
        swallowKey(keyCode, shift);
        w.ctrlKeysBlocked = -1;
        return;
    }
    // Done ahead of the check below, so Enter closes the frame even if keepsContent then ends the
    // handling.
    if (keyCode == ui::kKeyReturn) closeForEnter(till, w);
    if (core::keepsContent(till, keyCode)) return;
    switch (keyCode) {
        case 0:
        case kCodeIgnoredKey2:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyEnd:
        case kCodeIgnoredKey63:
            return;
        case ui::kKeyReturn:
            takeCustomer(till, w, TakingKey::Enter);
            return;
        case ui::kKeyDown:
            takeCustomer(till, w, TakingKey::Down);
            return;
        case ui::kKeyEscape:
            swallowKey(keyCode, shift);
            // Esc does not mark the customer as settled: if the field is then left empty without a
            // new choice, the customer in force comes back.
            w.akoodi0.setText("");
            w.customerCodeLocked = 0;
            collapseCustomerFrame(w);
            return;
        case ui::kKeyUp:
            if (!w.hasGoodsLines()) {
                backToMenu(till, w);
                return;
            }
            // After the message come the same two steps as for Enter, in the same order. They are
            // called directly because keyCode still holds Up.
            core::showMessage(till, core::Message::voucherUnfinished);
            w.customerCodeLocked = 0;
            closeForEnter(till, w);
            takeCustomer(till, w, TakingKey::Enter);
            return;
        case ui::kKeyInsert:
            proposeCustomerNumber(till, w, shift);
            return;
        default:
            core::typeOver(till, w.akoodi0);
            return;
    }
}

}  // namespace sale
