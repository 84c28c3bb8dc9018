#include "sale/money_amount_field.h"

#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/messages.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "devices/receipt_blocks.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "sale/cash_rounding.h"
#include "sale/field_value.h"
#include "sale/line_field.h"
#include "sale/payment_field.h"
#include "sale/payment_key_filter.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;
using platform::Currency;

namespace {

constexpr int16_t kHelpAccountPayment = 65;
constexpr int16_t kHelpWithdrawalAmount = 157;
constexpr int16_t kHelpDepositAmount = 161;
constexpr int16_t kHelpCardPartAmount = 168;
constexpr std::size_t kLongestAmountText = 9;

int16_t helpNumber(const core::Till& till) {
    if (!till.sale.inMoneyMovement()) return kHelpAccountPayment;
    const core::PaymentFrameKind frame = till.sale.payment.frame;
    if (frame == core::PaymentFrameKind::CashDeposit) return kHelpDepositAmount;
    if (frame == core::PaymentFrameKind::CardPayment) return kHelpCardPartAmount;
    return kHelpWithdrawalAmount;
}

void enterAmount(core::Till& till, SaleWindow& w) {
    w.Tkoodi0.setEnabled(false);
    w.mtili.setBackColor(ui::kBlack);
    w.mtili.setForeColor(ui::kWhite);
    w.mtili.setSelStart(0);
    w.myframe.setForeColor(*ui::qbColor(1));
    w.mtili.setTabIndex(0);
    core::showFieldHelp(till, helpNumber(till));
    w.malab[1].setCaption("Annettu");
    till.replaceOnFirstKey = core::TypeOver::Entered;
    w.Annettu[kPaidField].setText("");
}

// The amount typed becomes the voucher's total; the field gives way to the total behind it.
void leaveAmount(core::Till& till, SaleWindow& w) {
    const std::string amount = core::formatTwoDecimals(amountValue(w.mtili.text()));
    setExactTotal(till, amount);
    w.Annettu[kTotalField].setText(amount);
    setTotalToPay(till, roundToFiveCents(amount));
    w.mtili.setBackColor(ui::kWhite);
    w.mtili.setForeColor(ui::kBlack);
    till.replaceOnFirstKey = core::TypeOver::None;
    w.mtili.setVisible(false);
}

// The focus goes straight to the field that comes next, and the amount field's leaving (its
// LostFocus) takes the amount: hiding the field while it held the focus would hand the focus by
// tab order to the customer code, whose arrival turns the receipt frame into the customer choice.
void leaveAmountFor(core::Till& till, SaleWindow& w, ui::Control& next) {
    next.setFocus();
    if (w.mtili.visible()) leaveAmount(till, w);
}

void filterKey(const core::Till& till, const SaleWindow& w, int& keyAscii) {
    if (keyAscii == ui::kKeyReturn || keyAscii == ui::kKeyEscape) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == '+' || keyAscii == '.') return;
    if (keyAscii == '-') {
        if (!till.sale.inMoneyMovement()) keyAscii = 0;
        return;
    }
    if (keyAscii < ' ' || keyAscii == kCharDelete) return;
    if (keyAscii == ',') {
        keyAscii = '.';
        return;
    }
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit || platform::trim(w.mtili.text()).size() > kLongestAmountText) keyAscii = 0;
}

// The field is left as its LostFocus leaves it (the amount typed becomes the voucher's total),
// as the focus goes back to the product code.
void backToProductCode(core::Till& till, SaleWindow& w) {
    const bool moneyOnly = till.sale.inMoneyMovement();
    till.sale.paymentOnlyMode = 0;
    // The frame's closing puts the focus on the product code, and the amount field's leaving
    // takes the amount on the way.
    closePaymentFrame(till);
    if (w.mtili.visible()) leaveAmount(till, w);
    // The heading of a money movement ("KÄTEISKUITTI NOSTO/PANO") belonged to a voucher not made:
    // the receipt starts empty, and the next line heads it as a sale.
    if (moneyOnly) {
        w.myylista.clear();
        w.myynayta(till, 0, 0);
    }
}

// Enter or Down on an empty amount: the voucher ends without a payment, the statement of the
// account left on the screen.
void endWithoutPayment(core::Till& till, SaleWindow& w) {
    if (!till.sale.inMoneyMovement()) {
        devices::composeReceiptBlock(till, devices::receipt_block::kStatementAsReceipt);
        devices::dispatchPrintList(till, core::DocumentKind::accountStatement);
    }
    w.akoodi0.setText("");
    w.customerCodeLocked = 0;
    backToProductCode(till, w);
}

void confirmAmount(core::Till& till, SaleWindow& w) {
    const Currency amount = amountValue(w.mtili.text());
    if (amount == Currency{}) {
        endWithoutPayment(till, w);
        return;
    }
    const PaymentInProgress& payment = till.sale.payment;
    if (!till.sale.inMoneyMovement() && amount > payment.exactTotal) {
        w.mtili.setText(core::formatTwoDecimals(payment.totalToPay));
        till.replaceOnFirstKey = core::TypeOver::Entered;
        core::showMessage(till, core::Message::amountTooLarge);
        return;
    }
    leaveAmountFor(till, w, w.Annettu[kPaidField]);
}

// Up: out of the frame; a card rest of a split payment may first be booked as cash.
void leaveFrame(core::Till& till, SaleWindow& w) {
    const std::string& rest = till.sale.cardPartPaymentRest;
    if (amountValue(rest) != Currency{}) {
        const int answer =
            till.boxes.show("  Edellisestä ostokuitista on jäljellä "_w + rest + " euroa. \r\n" +
                                "  Haluatko kirjata tämän eron käteismaksuksi ?  "_w,
                            ui::kYesNo + ui::kIconQuestion, " Kysymys ");
        if (answer != ui::kAnswerYes) return;
        till.sale.cardPartPaymentRest.clear();
    }
    if (!w.hasGoodsLines()) w.myylista.clear();
    backToProductCode(till, w);
}

void keyDown(core::Till& till, SaleWindow& w, int& keyCode, int& shift) {
    if (core::keepsContent(till, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            confirmAmount(till, w);
            return;
        case ui::kKeyUp:
            leaveFrame(till, w);
            return;
        case ui::kKeyEscape:
            w.mtili.setText("");
            keyCode = 0;
            shift = 0;
            till.replaceOnFirstKey = core::TypeOver::None;
            return;
        default:
            break;
    }
    core::typeOver(till, w.mtili);
}

}  // namespace

void wireMoneyAmountField(core::Till& till, SaleWindow& w) {
    w.mtili.onGotFocus = [&till, &w] { enterAmount(till, w); };
    w.mtili.onLostFocus = [&till, &w] {
        if (w.mtili.visible()) leaveAmount(till, w);
    };
    w.mtili.onKeyPress = [&till, &w](int& keyAscii) { filterKey(till, w, keyAscii); };
    w.mtili.onKeyDown = [&till, &w](int& keyCode, int& shift) { keyDown(till, w, keyCode, shift); };
}

}  // namespace sale
