// The supplier code field akoodi2: entering it, typing a code, numbering a new supplier, and
// taking the supplier with Enter (straight on to the product code) or Down (into the address part).

#include <string>

#include "core/chain_register_service.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "customers/party_numbers.h"
#include "customers/payment_terms.h"
#include "devices/receipt_blocks.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/supplier_header.h"
#include "goodsin/supplier_header_rules.h"
#include "goodsin/supplier_numbering.h"
#include "platform/text.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace goodsin {

namespace {

constexpr int16_t kSupplierCodeHelpLine = 80;
constexpr int kSupplierFrameCollapsed = 1150;
constexpr int kSupplierFrameExpanded = 6330;
constexpr int kNewSupplierTextX = 1600;
constexpr int kNewSupplierTextY = 2500;
constexpr ui::Color kSupplierCodeWhileAddress = ui::rgb(192, 192, 192);
// Card readers send it ahead of a track; never a key of its own.
constexpr int kSupplierCodeIgnoredKey2 = 2;
// Stands for goods without a supplier. takeSupplier stores it at once instead of opening the
// address part, and noSupplierOnNotice puts it on a par with an empty code.
constexpr const char* kNoSupplier = "*";

// Supplier keys carry the prefix "H" in the key register, the same prefix the chain lookup and the
// numbering use. A position of 0 or less counts as not found.
bool isSupplierKey(core::Till& till, const std::string& code) {
    return core::findKeyIndexPosition(till, "H" + code) > 0;
}

// A missing setting reads as "Ei", so the lock is off by default. The comparison is exact: any
// other text, even "ei", turns the lock on.
bool supplierLockOff(const core::Till& till) {
    return till.registry.get("Asiakas", "Toimittajalukko", "Ei") == "Ei";
}

}  // namespace

// The handlers capture this object, so it has to live as long as the window's fields can raise
// events. codeKeyDown is not attached here.
void SupplierHeader::wire() {
    w_.akoodi2.onGotFocus = [this] { codeGotFocus(); };
    w_.akoodi2.onLostFocus = [this] {
        core::colourForFocus(w_.akoodi2, false);
        w_.Nuoli[10].setVisible(false);
    };
    w_.akoodi2.onKeyPress = [this](int& keyAscii) { codeKeyPress(keyAscii); };
    // Acts only on a field with no characters at all; edits that leave some text hide the marks
    // through codeKeyPress or codeKeyDown.
    w_.akoodi2.onChange = [this] {
        if (w_.akoodi2.text().empty()) hideSupplierMarks();
    };
    // Blanks count as empty here, unlike in onChange, so a field holding only spaces also folds
    // the frame.
    w_.akoodi2.onKeyUp = [this](int&, int&) {
        if (platform::trimRight(w_.akoodi2.text()).empty()) collapseFrame();
    };
    w_.torek.onGotFocus = [this](int index) { textBlockGotFocus(index); };
    w_.torek.onLostFocus = [this](int index) { textBlockLostFocus(index); };
    w_.torek.onKeyPress = [this](int index, int& keyAscii) { textBlockKeyPress(index, keyAscii); };
    w_.tryhma.onGotFocus = [this](int index) { discountOrGroupGotFocus(index); };
    w_.tryhma.onLostFocus = [this](int index) { discountOrGroupLostFocus(index); };
    w_.tryhma.onKeyPress = [this](int index, int& keyAscii) {
        discountOrGroupKeyPress(index, keyAscii);
    };
    w_.Chkp.onGotFocus = [this](int index) { passiveGotFocus(index); };
    w_.Chkp.onKeyDown = [this](int index, int& keyCode, int& shift) {
        passiveKeyDown(index, keyCode, shift);
    };
}

bool SupplierHeader::voucherOpen() const {
    return till_.goodsin.supplierLinePosted;
}

// Takes back only the height that openAddressPart set, not the colours it gave the code field.
void SupplierHeader::collapseFrame() {
    w_.toFrame.setHeight(kSupplierFrameCollapsed);
}

void SupplierHeader::hideSupplierMarks() {
    w_.imgNouto.setVisible(false);
    w_.labtoreki.setFontBold(false);
}

void SupplierHeader::codeGotFocus() {
    ui::TextBox& code = w_.akoodi2;
    // pickedCaption_ spares the frame's caption for one focus only: it is cleared right after, so
    // the next entry shows the plain caption again.
    if (!pickedCaption_) w_.captionPartyFrame("Toimittaja");
    pickedCaption_ = false;
    // With no supplier and no voucher the right panel is an empty voucher, not a history.
    const bool nothingToShow = platform::trimRight(code.text()).empty() && !voucherOpen();
    if (nothingToShow) {
        collapseFrame();
        w_.ostkuitti.cls();
    }
    const std::string trimmed = platform::trimRight(code.text());
    if (trimmed != code.text()) code.setText(trimmed);
    code.setTabIndex(0);
    code.setSelStart(0);
    core::colourForFocus(code, true);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    w_.Nuoli[10].setVisible(true);
    w_.captionReceiptFrame(nothingToShow ? "Kuitti" : "Toimittajan viimeiset tapahtumat");
    // While a voucher is open the panel holds its text, so neither this nor the cls above may run
    // then.
    if (!voucherOpen())
        devices::composeReceiptBlock(till_, devices::receipt_block::kClearKassaReceipt);
    core::showFieldHelp(till_, kSupplierCodeHelpLine);
    w_.colourFrameWorkedIn(w_.toFrame);
    w_.ova[0].setCaption("kpl");
}

// Setting keyAscii to 0 drops the character. Enter, Escape and Tab are dropped so that they leave
// no character in the code; what Enter and Escape do is decided in codeKeyDown.
void SupplierHeader::codeKeyPress(int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case '\n':
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case ui::kKeyTab:
        case ';':
        case '<':
        case '>':
        case '%':
            keyAscii = 0;
            return;
        default:
            break;
    }
    if (keyAscii > '@') {
        // The cast through unsigned char keeps letters above 127 positive: where char is signed,
        // byte 196 would otherwise come back as -60.
        keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
    hideSupplierMarks();
}

void SupplierHeader::codeKeyDown(int& keyCode, int& shift) {
    switch (keyCode) {
        case 0:
        case kSupplierCodeIgnoredKey2:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
            return;
        case ui::kKeyReturn:
            core::swallowKey(keyCode, shift);
            // The frame is folded before the supplier is taken, because takeSupplier may unfold it
            // again for a new supplier; the other way round the address part would be closed as
            // soon as it opened.
            collapseFrame();
            takeSupplier(true);
            return;
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            takeSupplier(false);
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            w_.akoodi2.setText("");
            hideSupplierMarks();
            collapseFrame();
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            backToMenu();
            return;
        case ui::kKeyInsert: {
            // swallowKey gets shift by reference, so its state is copied first for
            // proposeSupplierNumber.
            const int withShift = shift;
            core::swallowKey(keyCode, shift);
            proposeSupplierNumber(withShift);
            return;
        }
        default:
            if (core::typeOver(till_, w_.akoodi2)) hideSupplierMarks();
            return;
    }
}

// Looks for the code among the shop's own keys first, then in the chain register. Result 1 goes on
// as a found supplier, 2 and 3 stop with the focus unmoved, and anything else makes the code a new
// supplier. The lock and the key pressed then decide between the address part and the product
// code.
void SupplierHeader::takeSupplier(bool byEnter) {
    ui::TextBox& field = w_.akoodi2;
    const std::string typed = platform::trim(field.text());
    // The empty check comes first so that a bare "H" is never looked up for an empty field.
    const std::string code =
        supplierCodeToTake(typed, !typed.empty() && isSupplierKey(till_, typed));
    if (code != field.text()) field.setText(code);

    bool newSupplier = false;
    if (isSupplierKey(till_, code)) {
        customers::maintainKeyInfoRecord(till_, customers::KeyInfoOperation::loadIntoForm);
    } else {
        const int16_t chain = core::chainRegister(till_).lookUp(till_, "H");
        if (chain == 2 || chain == 3) {
            // Not stored (3) was told already: the code stays for the next Enter to ask again.
            if (chain == 2) core::showMessage(till_, core::Message::supplierNotFound);
            field.setSelStart(0);
            return;
        }
        // The previous supplier's texts and payment term must go, or they would pass for the new
        // supplier's.
        if (chain != 1) {
            for (ui::TextBox* text : {&w_.torek[0], &w_.torek[1], &w_.tryhma[10], &w_.tryhma[11]})
                text->setText("");
            customers::setCurrentPaymentTerm(till_, "");
            if (!voucherOpen()) {
                w_.ostkuitti.cls();
                w_.ostkuitti.setCurrentX(kNewSupplierTextX);
                w_.ostkuitti.setCurrentY(kNewSupplierTextY);
                w_.ostkuitti.print("UUSI TOIMITTAJA");
            }
            // Goods without a supplier are known at once; a real new supplier is created when
            // its header has been gone through.
            if (code == kNoSupplier) {
                customers::maintainKeyInfoRecord(till_, customers::KeyInfoOperation::saveFromForm);
            } else {
                newSupplier = true;
            }
        }
    }
    // With the lock off, Enter on a known supplier or on "*" goes to the product code, while Down,
    // or Enter on a new code, opens the address part. With the lock on, all of them go to the
    // product code.
    if (supplierLockOff(till_) && (!byEnter || newSupplier)) {
        openAddressPart();
        return;
    }
    w_.captionPartyFrame(supplierFrameCaption(w_.torek[0].text()));
    w_.Tkoodi2.setEnabled(true);
    w_.Tkoodi2.setFocus();
}

void SupplierHeader::openAddressPart() {
    w_.toFrame.setHeight(kSupplierFrameExpanded);
    w_.refresh();
    w_.torek[0].setFocus();
    // The colours are set after the focus has moved, since leaving akoodi2 runs colourForFocus,
    // which would paint over them.
    w_.akoodi2.setBackColor(kSupplierCodeWhileAddress);
    w_.akoodi2.setForeColor(ui::kWhite);
}

// Insert replaces the typed code with the next free number. With Shift held and a code typed, the
// counter is first set from that code, except in the "ZUZEDIZ" installation, where Shift makes no
// difference.
void SupplierHeader::proposeSupplierNumber(int shift) {
    const std::string typed = platform::trim(w_.akoodi2.text());
    if ((shift & ui::kShiftMask) != 0 && !typed.empty() && till_.installationVariant != "ZUZEDIZ")
        setSupplierCounterFromCode(till_, typed);
    const std::string number = customers::nextFreePartyNumber(till_, "H");
    w_.akoodi2.setText(number);
    w_.akoodi2.setSelStart(static_cast<int>(number.size()));
    // With type-over off and the caret at the end, the next key adds to the proposed number
    // instead of replacing it.
    till_.replaceOnFirstKey = core::TypeOver::None;
}

// Up leaves the goods receipt for the menu, the supplier let go.
void SupplierHeader::backToMenu() {
    collapseFrame();
    // The code and the header texts are emptied before the module switch, so the window is left
    // without a supplier.
    for (ui::TextBox* text :
         {&w_.akoodi2, &w_.torek[0], &w_.torek[1], &w_.tryhma[10], &w_.tryhma[11]})
        text->setText("");
    w_.Chkp[0].setValue(ui::kUnchecked);
    core::enableEntryFields(till_, 0);
    core::switchModule(till_, core::kMenuJob);
}

}  // namespace goodsin
