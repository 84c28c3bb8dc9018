// The supplier state dialog cdmemo of the goods receipt (goodsin/supplier_state_dialog.h).

#include "goodsin/supplier_state_dialog.h"

#include <string>

#include "cards/authorisation_windows.h"
#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/field_value.h"
#include "core/key_register.h"
#include "core/main_window.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "customers/party_fields.h"
#include "goodsin/key_extras.h"
#include "goodsin/price_allocation.h"
#include "goodsin/supplier_memos.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/application.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/placement.h"

namespace goodsin {

using namespace platform::literals;

namespace {

using platform::Currency;

// Indexes into txt from left to right. design() places the fields by them, and the key handling
// relies on kCompensation being the first and kInvoice the last.
constexpr int kCompensation = 0;
constexpr int kPurchase = 1;
constexpr int kInvoice = 2;
constexpr int16_t kStateDialogHelp = 165;
constexpr int kStateDialogTop = 2720;
constexpr int kStateDialogLeft = 75;
// The number of characters the memo file holds for one text.
constexpr std::size_t kMemoLimit = 499;
// The character code of "§", the key that stores and closes the dialog.
constexpr int kSectionCharacter = 167;
constexpr int kStateDeleteChar = 127;
constexpr const char* kAllocationCaption = "Ostohinnan jyvitys";

// The keys the amount and invoice fields let pass untouched: none (a key the dialog took), Tab,
// Shift, Caps Lock, End, Left, "<", ">", "?", "§" and the "<>" key.
bool passesStateField(int keyCode) {
    switch (keyCode) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case ui::kKeyLess:
        case ui::kKeyGreater:
        case '?':
        case ui::kKeySection:
        case ui::kKeyLessGreater:
            return true;
        default:
            return false;
    }
}

// The memo as stored: trimmed, without the empty lines at its end.
std::string memoToStore(const std::string& text) {
    std::string memo = platform::trim(text);
    // Trimming again after each cut also removes lines holding only blanks: "rivi 1", a line
    // break, a blank and another line break come out as "rivi 1". Empty lines at the start stay.
    while (memo.size() >= 2 && memo.compare(memo.size() - 2, 2, "\r\n") == 0) {
        memo = platform::trim(memo.substr(0, memo.size() - 2));
    }
    return memo;
}

// Zero and negative amounts show as an empty field.
std::string shownAmount(Currency amount) {
    return amount > Currency{} ? core::formatTwoDecimals(amount) : std::string();
}

// Null while the goods receipt window is not loaded, so callers check before using it.
ui::Label* supplierLabel(core::Till& till) {
    auto* marks = core::loaded(core::windowView<customers::SupplierMarks>(
        core::windowService(till).goodsReceiptWindow(till)));
    return marks == nullptr ? nullptr : &marks->supplierStateLabel();
}

}  // namespace

SupplierStateDialog::SupplierStateDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdmemo"), till_(till) {
    onKeyPress = [this](int& keyAscii) {
        if (keyAscii != kSectionCharacter) return;
        // Clearing the character keeps "§" out of the field that has the focus.
        keyAscii = 0;
        storeAndClose();
    };
    Combo1.onClick = [this] {
        // A click raised while the dialog is still hidden, such as during filling, must not move
        // the focus. Once it is shown, choosing a state leads on to the compensation field.
        if (visible()) txt[kCompensation].setFocus();
    };
    txt.onGotFocus = [this](int index) { enterAmountField(index); };
    txt.onLostFocus = [this](int index) { leaveAmountField(index); };
    txt.onKeyDown = [this](int index, int& keyCode, int& shift) {
        fieldKeyDown(index, keyCode, shift);
    };
    txt.onKeyPress = [this](int index, int& keyAscii) { fieldKeyPress(index, keyAscii); };
    Text1.onKeyDown = [this](int& keyCode, int& shift) { memoKeyDown(keyCode, shift); };
    Text1.onKeyPress = [this](int& keyAscii) { memoKeyPress(keyAscii); };
}

void SupplierStateDialog::design() {
    setCaption("");
    // Tab means nothing in the fields: only their own keys move the focus.
    setTabWalks(false);
    setBorderStyle(ui::kBorderNone);
    setControlBox(false);
    // Lets the form's onKeyPress see "§" whichever field has the focus.
    setKeyPreview(true);
    setShowInTaskbar(false);
    move(0, 0, 5760, 3180);
    Frame1.move(60, 0, 5640, 3120);
    Frame1.setCaption("Lisätiedot"_w);
    ui::place(Text1, Frame1, 120, 240, 5400, 1860);
    Text1.setMultiLine(true);
    ui::placeLabel(Label1, Frame1, "Tila", 120, 2220, 1500);
    ui::place(Combo1, Frame1, 120, 2490, 1500, 315);
    Combo1.setStyle(ui::kComboDropDownList);
    const char* const captions[] = {"Korvaus", "Osto", "Lasku"};
    ui::Label* labels[] = {&Label2, &Label3, &Label4};
    for (int index = kCompensation; index <= kInvoice; ++index) {
        // Gives 1740, 3000 and 4260; the last field ends at 5460, inside the frame's width of
        // 5640.
        const int left = 1740 + 1260 * index;
        ui::placeLabel(*labels[index], Frame1, captions[index], left, 2220, 1200);
        ui::place(txt[index], Frame1, left, 2490, 1200, 315);
    }
}

void SupplierStateDialog::showFor(const std::string& supplierCode) {
    // Set before loadSupplier(), which builds the key and reads the memo from it.
    supplierCode_ = supplierCode;
    load();
    loadSupplier();
    showModal();
}

void SupplierStateDialog::loadSupplier() {
    Combo1.clear();
    for (const char* state : {"Kesken", "Päätetty"_utf8, "Lopetettu"})
        Combo1.addItem(platform::w(state));
    topUpKeyExtras(till_);

    supplierKeyRecordNumber_ = core::findKeyIndexPosition(till_, "H" + supplierCode_);
    allocationAllowed_ = false;
    // Without a key the fields stay blank and storeAndClose() skips the amounts, but a memo can
    // still be read and stored.
    if (supplierKeyRecordNumber_ < 1) {
        Combo1.setListIndex(0);
        for (ui::TextBox& field : txt) field.setText("");
    } else {
        // The position in the index only showed that the key exists; the extras are read and
        // changed by the key's record number.
        supplierKeyRecordNumber_ = till_.keyProbe.recordNumber;
        const KeyExtraRecord extra =
            readKeyExtra(till_, supplierKeyRecordNumber_).value_or(KeyExtraRecord{});
        const long state = extra.stateValue();
        // A digit the list does not hold shows as "Kesken".
        Combo1.setListIndex(state >= 0 && state < Combo1.listCount() ? static_cast<int>(state) : 0);
        // Allocation is offered only while no purchase amount is stored and the state is still
        // "Kesken". If 250 is entered and the state set to "Päätetty", the stored values rule it
        // out the next time the dialog opens.
        allocationAllowed_ = extra.purchase == Currency{} && state == 0;
        txt[kCompensation].setText(shownAmount(extra.compensation));
        txt[kPurchase].setText(shownAmount(extra.purchase));
        txt[kInvoice].setText(extra.invoiceText.trimmed().empty() ? std::string()
                                                                  : extra.invoiceText.str());
    }
    core::showFieldHelp(till_, kStateDialogHelp);
    const ui::Form& main = core::mainWindow(till_);
    move(main.left() + kStateDialogLeft, main.top() + kStateDialogTop, width(), height());
    // Kept as read, so that storeAndClose() can tell whether the memo was changed.
    loadedMemo_ = readSupplierMemo(till_, supplierCode_);
    Text1.setText(loadedMemo_);
    Text1.setSelStart(static_cast<int>(loadedMemo_.size()));
}

void SupplierStateDialog::enterAmountField(int index) {
    core::colourForFocus(txt[index], true);
    txt[index].setSelStart(0);
    // The next typed character replaces the old value instead of being inserted before it, as the
    // cursor stands at the start.
    firstKeyReplaces_ = true;
}

void SupplierStateDialog::leaveAmountField(int index) {
    ui::TextBox& field = txt[index];
    // Amounts are rewritten with two decimals and a zero is cleared; the invoice field is free
    // text and stays as typed.
    if (index != kInvoice) {
        const Currency value = core::amountValue(field.text());
        field.setText(value != Currency{} ? core::formatTwoDecimals(value) : std::string());
    }
    core::colourForFocus(field, false);
}

void SupplierStateDialog::fieldKeyDown(int index, int& keyCode, int& shift) {
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            // Down from the last field and Up from the first both lead to the memo, so index + 1
            // and index - 1 stay within txt.
            if (index == kInvoice) {
                Text1.setFocus();
            } else {
                txt[index + 1].setFocus();
            }
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            if (index == kCompensation) {
                Text1.setFocus();
            } else {
                txt[index - 1].setFocus();
            }
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            // Escape empties only this field; in the memo it closes the dialog.
            txt[index].setText("");
            return;
        case ui::kKeyRight:
            // Moving the cursor to the right shows the old value is to be edited, so the next
            // character no longer clears it.
            firstKeyReplaces_ = false;
            return;
        default:
            break;
    }
    if (passesStateField(keyCode)) return;
    // The old text is cleared on key down, before the character arrives: 7 typed on 12.50 leaves
    // 7. Keys passed above leave the flag set, so pressing Shift first does not use it up.
    if (firstKeyReplaces_) {
        firstKeyReplaces_ = false;
        txt[index].setText("");
    }
}

void SupplierStateDialog::fieldKeyPress(int index, int& keyAscii) {
    if (index == kInvoice) return;
    // A comma counts as the decimal point, so 12,50 is entered as 12.50. Other characters than
    // digits, the point and the two delete characters are dropped.
    if (keyAscii == ',') keyAscii = '.';
    const bool passes = platform::isDigit(static_cast<char>(keyAscii)) || keyAscii == '.' ||
                        keyAscii == ui::kKeyBack || keyAscii == kStateDeleteChar;
    if (!passes) keyAscii = 0;
}

void SupplierStateDialog::memoKeyDown(int& keyCode, int& shift) {
    // Leaves without storing anything, neither the memo nor the amounts. Up does so only from the
    // very start of the text; further on it moves the cursor as usual.
    if (keyCode == ui::kKeyEscape || (keyCode == ui::kKeyUp && Text1.selStart() == 0)) {
        core::swallowKey(keyCode, shift);
        unload();
    }
}

void SupplierStateDialog::memoKeyPress(int& keyAscii) {
    if (keyAscii == ui::kKeyBack) return;
    // Blanks at the ends do not count towards the limit. Backspace is let through above, or a full
    // memo could not be shortened.
    if (platform::trim(Text1.text()).size() >= kMemoLimit) keyAscii = 0;
}

void SupplierStateDialog::storeAndClose() {
    const std::string memo = memoToStore(Text1.text());
    // An unchanged memo causes no write. A loaded memo that ends in empty lines differs from its
    // shortened form and is written even if nobody touched it.
    if (memo != loadedMemo_) writeSupplierMemo(till_, supplierCode_, memo);
    ui::Label* label = supplierLabel(till_);
    // Bold is taken off first and set again below only when the supplier has a key and a state
    // other than "Kesken".
    if (label != nullptr) label->setFontBold(false);

    const int position = Combo1.listIndex();
    Currency purchase;
    // Without a key purchase stays zero, which also rules out the allocation below.
    if (supplierKeyRecordNumber_ > 0) {
        const Currency compensation = core::amountValue(txt[kCompensation].text());
        purchase = core::amountValue(txt[kPurchase].text());
        const std::string invoice = txt[kInvoice].text();
        changeKeyExtra(till_, supplierKeyRecordNumber_, [&](KeyExtraRecord& extra) {
            extra.state = std::to_string(position);
            extra.compensation = compensation;
            extra.purchase = purchase;
            extra.invoiceText = invoice;
        });
        if (label != nullptr) label->setFontBold(position > 0);
    }
    // Runs after the extras are stored and needs all three: an amount, the permission from
    // loadSupplier() and a state beyond "Kesken".
    if (purchase > Currency{} && allocationAllowed_ && position > 0) {
        allocationAllowed_ = false;
        hide();
        allocate(purchase);
    }
    unload();
}

void SupplierStateDialog::allocate(Currency purchase) {
    auto& wait = app().form<cards::AuthorisationWaitWindow>();
    wait.load();
    wait.setCaption(kAllocationCaption);
    wait.show();
    // Lets the wait window be drawn before the allocation occupies the program.
    app().doEvents();
    const AllocationOutcome outcome = allocatePurchasePrice(till_, supplierCode_, purchase);
    wait.unload();
    // Only missing sales prices are reported; any other outcome closes the dialog without a
    // message.
    if (outcome == AllocationOutcome::NoSalesValue) {
        till_.boxes.show("Jyvitystä ei voitu tehdä koska myyntihinnat puuttuivat"_w,
                         ui::kOkOnly + ui::kIconInformation, " Ilmoitus");
    }
}

void showSupplierStateDialog(core::Till& till, const std::string& supplierCode) {
    // The form comes from the application object, so till.app must be set before this is called.
    till.app->form<SupplierStateDialog>(till).showFor(supplierCode);
}

}  // namespace goodsin
