/*
 * Ends the entry of lines on the sale window and opens what comes next. endLineEntry drops the
 * selected line, scrolls the receipt to its end and then branches on the lines the voucher holds:
 * to a payment for the sale, to a question about emptying it, or to beforeAnyLine, which handles
 * cash movements and account payments. The payment paths fill the same frame and the same totals
 * in till.sale.payment. For cash movements and account payments the texts and totals must be set
 * before openAmountFrame, which ends by handing the window to the amount field.
 */
#include "sale/end_of_line_entry.h"

#include <cmath>
#include <string>

#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/till.h"
#include "devices/customer_display.h"
#include "devices/print_dispatch.h"
#include "devices/receipt_blocks.h"
#include "devices/receipt_text.h"
#include "invoicing/account_balance.h"
#include "platform/text.h"
#include "sale/cash_movement_dialog.h"
#include "sale/cash_rounding.h"
#include "sale/line_selection_end.h"
#include "sale/new_sale.h"
#include "sale/on_screen_receipt.h"
#include "sale/payment_values.h"
#include "sale/product_code_field.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "ui/message_box.h"
#include "users/responsible_seller_dialog.h"

namespace sale {

using namespace platform::literals;
using core::CustomerDisplayOperation;

namespace {

// One cent: raw units are ten-thousandths, so 100 is 0.01. A balance closer to zero than this
// opens no account payment.
const platform::Currency kSmallestBalance = platform::Currency::fromRaw(100);

// The payment frame in place of the line frame, its amount asked in mtili.
void openAmountFrame(core::Till& till, SaleWindow& w) {
    // Frame and field are made visible before the focus is set, since a hidden field cannot take
    // it.
    w.maframe.setVisible(true);
    w.mtili.setVisible(true);
    w.mtili.setFocus();
    w.myframe.setForeColor(*ui::qbColor(1));
    w.maframe.setForeColor(core::frameCaptionColour(till));
    w.myframe.setHeight(SaleWindow::kPaymentLineFrameHeight);
}

// A cash withdrawal or deposit, chosen in cdrah; false when the cashier went back to the sale.
bool openCashMovement(core::Till& till, SaleWindow& w) {
    // The code field is off while the choice is asked. Going back enables it before giving it the
    // focus, as a disabled field cannot hold it.
    w.Tkoodi0.setEnabled(false);
    const CashMovement movement = askCashMovement(till);
    if (movement == CashMovement::None) {
        w.Tkoodi0.setEnabled(true);
        w.Tkoodi0.setFocus();
        return false;
    }
    const bool withdrawal = movement == CashMovement::Withdrawal;
    showPaymentFrame(
        till, w,
        withdrawal ? core::PaymentFrameKind::CashWithdrawal : core::PaymentFrameKind::CashDeposit);
    w.malab[0].setCaption(withdrawal ? "Nostosumma" : "Panosumma");
    till.sale.payment.cardPartOfSplit = false;
    w.myyots(till, 0);
    // The amount is the cashier's to type, so the field, the exact total and the total shown all
    // start empty instead of carrying an earlier sum.
    w.mtili.setText("");
    setExactTotal(till, "");
    w.Annettu[2].setText("");
    // Enabled again before the amount field takes the focus, which holds the code off as it does
    // for an account payment: left enabled behind it, the code field would be next in line when
    // the amount field hides, and its focus ends the movement, turning it into a cash payment.
    w.Tkoodi0.setEnabled(true);
    openAmountFrame(till, w);
    return true;
}

// The customer pays down the debt of the sales account.
void openAccountPayment(core::Till& till, SaleWindow& w, platform::Currency balance) {
    devices::composeReceiptText(till, devices::receipt_text::kAccountStatement);
    devices::composeReceiptBlock(till, devices::receipt_block::kStatementAsReceipt);
    // A debt is a negative balance, so the sign is turned: -25.02 is asked as 25.02. The exact
    // total keeps those cents, while the total to pay goes through roundToFiveCents.
    const std::string debt = core::formatTwoDecimals(-balance);
    w.mtili.setText(debt);
    setExactTotal(till, debt);
    w.Annettu[2].setText(debt);
    setTotalToPay(till, roundToFiveCents(debt));
    showPaymentFrame(till, w, core::PaymentFrameKind::SalesAccount);
    w.malab[0].setCaption("Lyhennys");
    till.sale.payment.cardPartOfSplit = false;
    openAmountFrame(till, w);
}

// Without a customer, paymentOnlyMode stays -1 when a movement was opened and returns to 0 when it
// was refused or the setting is off. With a customer it is 0 throughout, and a closed sales
// account or a balance under a cent leaves without opening anything.
void beforeAnyLine(core::Till& till, SaleWindow& w) {
    const bool customer = platform::trim(w.akoodi0.text()) != "*";
    platform::Currency balance;
    if (customer) {
        till.sale.paymentOnlyMode = 0;
        if (till.registry.get("Asiakas", "Reskontra", "On") != "On") return;
        balance = invoicing::getCustomerAccountBalance(till, w.akoodi0.text());
        if (platform::magnitude(balance) < kSmallestBalance) return;
    } else {
        till.sale.paymentOnlyMode = -1;
    }
    if (till.sale.paymentOnlyMode == -1) {
        if (till.registry.get("Asiakas", "PanoNosto", "On") == "On" && openCashMovement(till, w)) {
            return;
        }
        till.sale.paymentOnlyMode = 0;
    }
    if (customer) openAccountPayment(till, w, balance);
}

}  // namespace

// The total is read once at the start, so the customer display and the payment frame show the same
// text even though a selection may end and a dialog may run in between.
void askPayment(core::Till& till, SaleWindow& w) {
    const std::string total = exactTotalText(till.sale.payment);
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::Upper, std::string(20, ' '));
    // Eight letters and twelve blanks fill the 20 characters of the lower row, wiping what stood
    // there before the total is set at its right.
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::Lower,
                                    "YHTEENSÄ"_w + std::string(12, ' '));
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::LowerRight, total);
    devices::sendCustomerDisplay(till);
    if (lineSelected(w)) endLineSelection(till, w);
    if (till.registry.get("Asiakas", "Myyjäkysely"_w, "Ei") != "Ei") {
        users::showResponsibleSellerDialog(till);
    }
    w.Annettu[2].setText(total);
    w.maframe.setVisible(true);
    w.Annettu[2].setEnabled(true);
    w.Annettu[0].setFocus();
    w.myframe.setForeColor(*ui::qbColor(1));
    w.maframe.setForeColor(core::frameCaptionColour(till));
    w.myframe.setHeight(SaleWindow::kPaymentLineFrameHeight);
    w.refresh();
}

// The order matters: the closing is dispatched while the old sale is still the current one, and
// the list is cleared and redrawn after the new sale has started.
void emptyVoucher(core::Till& till, SaleWindow& w) {
    w.myykuitti.setBackColor(SaleWindow::kLineEntryColour);
    w.setRecalledLineCode("");
    devices::dispatchPrintList(till, core::DocumentKind::saleClosed);
    startNewSale(till);
    w.myylista.clear();
    w.myynayta(till, 0, 0);
    core::showFieldHelp(till, kHelpProductCode);
}

void askToEmptyVoucher(core::Till& till, const std::string& title) {
    // Enter, the key that leads here, falls on No and so keeps the voucher. An answer other than
    // Yes changes nothing.
    const int answer = till.boxes.show("Haluatko tyhjätä tositteen"_w,
                                       ui::kYesNo + ui::kDefaultButton2 + ui::kIconQuestion, title);
    if (answer == ui::kAnswerYes) emptyVoucher(till, saleWindow(till));
}

void endLineEntry(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    if (lineSelected(w)) {
        selectNoLine(till, w);
        showReceiptEndWithSubtotal(till, w);
    }
    scrollSaleReceipt(till, kReceiptEndStep);
    selectNoLine(till, w);
    // An empty customer code is written out as "*", the mark beforeAnyLine tests for a sale
    // without a customer.
    if (platform::trim(w.akoodi0.text()).empty()) w.akoodi0.setText("*");

    // hasGoodsLines also holds for a voucher of text lines, so hasCodedSaleLines must tell whether
    // there is something to pay for.
    if (!w.hasGoodsLines()) {
        beforeAnyLine(till, w);
    } else if (hasCodedSaleLines(till)) {
        askPayment(till, w);
    } else {
        askToEmptyVoucher(till, "Ei ole myyty yhtään tuotetta"_w);
    }
}

}  // namespace sale
