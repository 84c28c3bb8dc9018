// The product window's code field Tkoodi1: finding, creating and browsing products, and printing
// the pending inventory list.

#include <stdexcept>
#include <string>

#include "core/amount_format.h"
#include "core/chain_register_service.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/item_index.h"
#include "core/messages.h"
#include "core/module_switch.h"
#include "core/number_series.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/print_dispatch.h"
#include "devices/receipt_text.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/in_store_code.h"
#include "products/product_codes.h"
#include "products/product_window.h"
#include "search/search_openers.h"
#include "search/search_state.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace products {

namespace {

// Used for the padding on leaving the field, the limit on typing and the cut before the search.
constexpr std::size_t kProductCodeLength = 13;
// The characters of the code field that never become part of a code.
constexpr int kCharCircumflex = '^';
constexpr int kCharDiaeresis = 168;
constexpr int kCharLessGreaterKey = 226;
// The left mouse button's key code.
constexpr int kKeyMouseButton = 1;

// The answer of the chain's register: 0 the lookup is off, 1 delivered, 2 nothing usable.
int16_t askChainRegister(core::Till& till) {
    return core::chainRegister(till).lookUp(till, "T");
}

}  // namespace

void ProductWindow::wireCodeField() {
    Tkoodi1.onGotFocus = [this] { codeGotFocus(); };
    Tkoodi1.onLostFocus = [this] { codeLostFocus(); };
    Tkoodi1.onChange = [this] { codeChanged(); };
    Tkoodi1.onKeyPress = [this](int& keyAscii) { codeKeyPress(keyAscii); };
    Tkoodi1.onKeyDown = [this](int& keyCode, int& shift) { codeKeyDown(keyCode, shift); };
}

void ProductWindow::codeGotFocus() {
    Tkoodi1.setTabIndex(0);
    frame_.enterCode();
    Tkoodi1.setSelStart(0);
    frame_.showCodeHelp(codeState);
    Nuoli[0].setVisible(true);
}

void ProductWindow::codeLostFocus() {
    frame_.leaveCode();
    // "AB12" gets nine blanks here, which is why the other methods trim the text before they test,
    // measure or look it up.
    Tkoodi1.setText(core::padRight(Tkoodi1.text(), kProductCodeLength));
    Tkoodi1.setSelStart(0);
}

// While no product is taken the pane shows the pending inventory list.
void ProductWindow::codeChanged() {
    if (codeState != core::CodeFieldState::Locked) return;
    piFrame.setCaption("Kuitti");
    tnayta(0, 0);
}

void ProductWindow::codeKeyPress(int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '<':
        case '>':
        case '?':
        case kCharCircumflex:
        case kCharDiaeresis:
        case kCharLessGreaterKey:
            keyAscii = 0;
            return;
        // Let through before the length check, so that Backspace still works in a full field.
        case ui::kKeyBack:
        case '#':
        case kCharDeleteWord:
            return;
        default:
            break;
    }
    // A control character in a code would sort it among the persons' keys, which begin with
    // character 1, and the lookup would take it for one.
    if (keyAscii < ' ') {
        keyAscii = 0;
        return;
    }
    keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    // Refuses a fourteenth character. The trimmed length is compared, because the padding alone
    // would make a short code look full.
    if (platform::trim(Tkoodi1.text()).size() >= kProductCodeLength) keyAscii = 0;
}

void ProductWindow::codeKeyDown(int& keyCode, int& shift) {
    // Tested first, so that no key pressed with Alt reaches the cases below.
    if ((shift & ui::kAltMask) != 0) {
        core::swallowKey(keyCode, shift);
        return;
    }
    if (search::takeSearchKey(keyCode)) {
        openList(-1, shift);
        return;
    }
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case kKeyMouseButton:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyEnd:
        case ui::kKeyHome:
        case ui::kKeyLeft:
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            emptyWindow();
            return;
        case ui::kKeyInsert:
            offerNextFreeCode(shift);
            return;
        case ui::kKeyUp:
            // The list is printed before it is cleared, since printAndReset still reads it.
            printAndReset();
            core::switchModule(till_, core::kMenuJob);
            tuolista.clear();
            return;
        case ui::kKeyPageUp:
        case ui::kKeyPageDown:
            Tkoodi1.setText(stepToListedProduct(till_, Tkoodi1.text(), keyCode == ui::kKeyPageUp));
            // In the Unlocked state takeCode would step into the entry fields; Locked makes it
            // look up the code just set.
            codeState = core::CodeFieldState::Locked;
            takeCode();
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            takeCode();
            return;
        default:
            break;
    }
    // After a code has been taken, the first ordinary key empties the window, so that its
    // character begins a new code.
    if (core::takeTypeOver(till_)) emptyWindow();
}

// Unlike printAndReset this prints nothing and leaves codeState as it is.
void ProductWindow::emptyWindow() {
    Tkoodi1.setText("");
    clearEntryFields(till_);
    enableEntryFields(till_, false);
}

// Shift+Insert starts the automatic codes from the number typed, except in the installation whose
// codes are kept by the chain.
void ProductWindow::offerNextFreeCode(int shift) {
    const std::string typed = platform::trim(Tkoodi1.text());
    std::string code;
    // Shift with an empty field has no number to start from and gets the ordinary next code.
    if ((shift & ui::kShiftMask) != 0 && till_.installationVariant != "ZUZEDIZ" && !typed.empty()) {
        code = nextFreeProductCodeFrom(till_, typed);
    } else {
        code = nextFreeProductCode(till_);
    }
    Tkoodi1.setText(code);
    Tkoodi1.setSelStart(static_cast<int>(code.size()));
    // Without this the next key could empty the window and lose the code just offered.
    till_.replaceOnFirstKey = core::TypeOver::None;
}

void ProductWindow::takeCode() {
    // Enter in an empty field ends the list: it is printed and the window reset.
    if (platform::trim(Tkoodi1.text()).empty()) {
        printAndReset();
        return;
    }
    Tkoodi1.setSelStart(0);
    till_.replaceOnFirstKey = core::TypeOver::CodeTaken;
    // A product is already taken, so Enter goes on to its fields instead of searching again. In
    // the other states the code is looked up.
    if (codeState == core::CodeFieldState::Unlocked) {
        devices::composeReceiptText(till_, devices::receipt_text::kProductHistory);
        if (TNIMI1.enabled()) {
            TNIMI1.setVisible(true);
            TNIMI1.setFocus();
        } else {
            // The product lock keeps the name as the chain delivered it.
            tryh[5].setFocus();
        }
        Nuoli[0].setVisible(false);
        return;
    }
    lookUpCode();
}

void ProductWindow::lookUpCode() {
    std::string code = platform::trimRight(Tkoodi1.text());
    // Only the search uses the product code held in an in-store code; the text in the field is not
    // changed here.
    if (const auto inStore = decodeInStoreCode(code)) code = inStore->productCode;
    if (core::holdFoundItem(
            till_, core::findItemByCode(till_, platform::left(code, kProductCodeLength))) > 0) {
        products::showFoundItem(till_);
        return;
    }
    // Reached when the till's own register lacks the code. Answer 2 sends the user back to the
    // code field, 1 opens the fields without clearing what was delivered, and 0 opens them empty
    // for a new product.
    switch (askChainRegister(till_)) {
        case 2:
            core::showMessage(till_, core::Message::productNotFound);
            Tkoodi1.setFocus();
            return;
        case 1:
            enableEntryFields(till_, true);
            return;
        default:
            clearEntryFields(till_);
            enableEntryFields(till_, true);
            return;
    }
}

void ProductWindow::printAndReset() {
    {
        // The inner block ends the bracket before the window is reset. If printing throws, neither
        // the commit nor the reset is reached, and the code and fields stay as they were.
        core::WriteModeScope bracket(till_);
        devices::dispatchPrintList(till_, core::DocumentKind::productHistory, &tuolista);
        bracket.commit();
    }
    Tkoodi1.setText("");
    clearEntryFields(till_);
    // Unset is neither Locked nor Unlocked: changes to the code no longer redraw the pane, and the
    // next Enter on a code searches for it.
    codeState = core::CodeFieldState::Unset;
    enableEntryFields(till_, false);
}

}  // namespace products
