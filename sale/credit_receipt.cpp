/*
 * Turns the committed voucher into a credit voucher by negating its receipt, sale and payment
 * frame in place and committing the result. A terminal payment is refunded first, and a failed
 * refund ends the work before any amount is negated. A copy of the state is taken before the first
 * negation; if the commit fails, it is put back and the seller is told. The refund's receipt text
 * stays in the sale until a credit voucher is stored, which is how a new attempt knows that the
 * card has its money.
 */
#include "sale/credit_receipt.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cards/emv_terminal.h"
#include "core/amount_format.h"
#include "core/messages.h"
#include "core/till.h"
#include "devices/receipt_blocks.h"
#include "devices/receipt_text.h"
#include "invoicing/invoice_document.h"
#include "invoicing/owed_invoice.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/payment_codes.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_payment_steps.h"
#include "sale/tender_closing.h"
#include "sale/terminal_refund.h"
#include "sale/voucher_commit.h"
#include "ui/list_box.h"
#include "ui/message_box.h"

namespace sale {

using platform::Currency;
using namespace platform::literals;

namespace {

constexpr int16_t kCancelOption = 4;
// The signature line: a blank, the word, a blank and 22 underscores.
constexpr const char* kSignatureWord = " ALLEKIRJOITUS ";
constexpr std::size_t kSignatureRule = 22;
// A paid field with this many characters or more is left as it is, because a card number would
// also read as an amount.
constexpr std::size_t kCardNumberLength = 13;
constexpr int kLastNegatedVat = 99;

// The committed voucher as the window and the sale in memory hold it, for the way back when the
// credit voucher is not stored.
class CommittedVoucher {
  public:
    // Has to be built before the first negation. The sale is copied whole, although restore puts
    // back selected fields.
    CommittedVoucher(core::Till& till, SaleWindow& w)
        : lists_(w), sale_(till.sale), paid_(w.Annettu[0].text()), total_(w.Annettu[2].text()) {}

    // Fields not named here stay as the failed attempt left them. The payment amounts go back
    // through the same setters that negateFrame used, formatted to two decimals because those take
    // text.
    void restore(core::Till& till, SaleWindow& w) const {
        lists_.restore(w);
        till.sale.saleLines = sale_.saleLines;
        till.sale.saleLineCount = sale_.saleLineCount;
        till.sale.previousSaleLineCount = sale_.previousSaleLineCount;
        till.sale.saleVatTotals = sale_.saleVatTotals;
        till.sale.cardPartPaymentRest = sale_.cardPartPaymentRest;
        w.Annettu[0].setText(paid_);
        w.Annettu[2].setText(total_);
        const PaymentInProgress& payment = sale_.payment;
        setVoucherTotals(till, core::formatTwoDecimals(payment.exactTotal),
                         core::formatTwoDecimals(payment.totalToPay));
        setTenderedAmount(till, core::formatTwoDecimals(payment.tendered));
        showResultValue(till, w, payment.resultAmount, payment.resultValue);
    }

  private:
    ReceiptListsBefore lists_;
    SaleState sale_;
    std::string paid_;
    std::string total_;
};

bool lastLineBegins(const ui::ListBox& list, std::string_view start) {
    const int count = list.listCount();
    return count > 0 && list.list(count - 1).starts_with(start);
}

void removeLastLine(ui::ListBox& list) {
    if (list.listCount() > 0) list.removeItem(list.listCount() - 1);
}

// The line that begins with the given text stays as the last one. If there is no such line, the
// list ends up empty.
void cutBackTo(ui::ListBox& list, std::string_view start) {
    while (list.listCount() > 0 && !lastLineBegins(list, start)) removeLastLine(list);
}

std::string withoutLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Here from counts from 0, as std::string does, while mid counts from 1, hence the + 1. The result
// is formatted to the width of the columns it replaces.
std::string negatedColumns(const std::string& text, std::size_t from, std::size_t width) {
    return core::formatAmount(-amountValue(platform::mid(text, from + 1, width)),
                              static_cast<int16_t>(width));
}

// Step 2: the receipt list back to the sale part with its amounts negated, and the sale in
// memory negated.
void negateReceiptAndSale(core::Till& till, SaleWindow& w) {
    ui::ListBox& receipt = w.myylista;
    // A deposit or withdrawal has no sale lines to negate: the receipt goes back to its dashed
    // line, and negateFrame turns the amount.
    if (till.sale.inMoneyMovement()) {
        cutBackTo(receipt, " ------");
        receipt.addItem(std::string(38, ' '));
        return;
    }
    cutBackTo(receipt, " Yhteensä"_w);
    if (!w.hasGoodsLines()) return;
    // Takes away the total and the row above it; composeClosingTexts writes the total part again
    // from the negated sale.
    removeLastLine(receipt);
    removeLastLine(receipt);
    for (int n = 0; n < receipt.listCount(); ++n) {
        const std::string line = receipt.list(n);
        const std::string negated = negatedReceiptLine(line);
        if (negated != line) receipt.setList(n, negated);
    }
    SaleState& sale = till.sale;
    // Slot 0 lies outside the loop over the lines, which starts at 1, so it is negated separately.
    // The line count is taken from previousSaleLineCount before the loop, which uses it as its
    // limit.
    sale.saleLines[0].lineTotal = -sale.saleLines[0].lineTotal;
    sale.saleLineCount = sale.previousSaleLineCount;
    for (int16_t n = 1; n <= sale.saleLineCount; ++n) {
        SaleLineRecord& line = sale.line(n);
        line.quantity = -line.quantity;
        line.lineTotal = -line.lineTotal;
    }
    for (int vat = 0; vat <= kLastNegatedVat; ++vat)
        sale.saleVatTotals[vat] = -sale.saleVatTotals[vat];
}

// Step 3: the payment frame's amounts negated.
void negateFrame(core::Till& till, SaleWindow& w) {
    const Currency result = -till.sale.payment.resultAmount;
    showResultValue(till, w, result, core::formatAmount(result, 13) + " " + w.currencyWord());
    const std::string paid = w.Annettu[0].text();
    // 20.00 becomes -20.00. Text that reads as zero, such as the name of a payment method, is
    // kept.
    if (amountValue(paid) != Currency{} && paid.size() < kCardNumberLength) {
        w.Annettu[0].setText(core::formatTwoDecimals(-amountValue(paid)));
    }
    // A copy, not a reference: the setters below write to the sale's payment, and each amount has
    // to be negated from its value before them.
    const PaymentInProgress payment = till.sale.payment;
    setTenderedAmount(till, withoutLeadingBlanks(core::formatAmount(-payment.tendered, 13)));
    setTotalToPay(till, withoutLeadingBlanks(core::formatAmount(-payment.totalToPay, 13)));
    const std::string exactTotal = core::formatTwoDecimals(-payment.exactTotal);
    setExactTotal(till, exactTotal);
    w.Annettu[2].setText(exactTotal);
}

// Step 4: the closing texts of the credit voucher.
void composeClosingTexts(core::Till& till, SaleWindow& w, std::optional<PaymentCode> code) {
    const bool moneyMovement = till.sale.inMoneyMovement();
    if (!moneyMovement) {
        if (!w.hasGoodsLines()) {
            devices::composeReceiptText(till, devices::receipt_text::kAccountStatement);
            devices::composeReceiptBlock(till, devices::receipt_block::kStatementAsReceipt);
        }
        devices::composeReceiptText(till, devices::receipt_text::kTotalPart);
    }
    devices::composeReceiptText(till, devices::receipt_text::kClosingPart);
    // An empty slip list means that there is no slip to number. For the account and invoice codes
    // the closing part already ends the copy with the voucher number, and a second call would
    // repeat it.
    if (w.myylistc.listCount() > 0 && code != PaymentCode::CollectiveInvoice &&
        code != PaymentCode::SalesAccount && code != PaymentCode::Invoice) {
        devices::composeReceiptText(till, devices::receipt_text::kVoucherNumber);
    }
    // For a cash deposit or withdrawal the closing part writes the signature line itself.
    if (!moneyMovement) {
        for (int n = 0; n < 2; ++n) w.myylista.addItem(std::string(38, ' '));
        w.myylista.addItem(kSignatureWord + std::string(kSignatureRule, '_'));
        w.myylista.addItem(std::string(38, ' '));
    }
}

// Step 1: the terminal payment refunded. A refund made already for this voucher (its credit
// voucher was not stored) is not made again: its receipt text is put back for the receipt.
bool refundTerminalPayment(core::Till& till) {
    SaleState& sale = till.sale;
    if (sale.emvRefundReceiptText) {
        cards::keepTerminalReceipt(till, *sale.emvRefundReceiptText);
        return true;
    }
    // A failed refund leaves the field empty, so the next attempt asks the terminal again.
    sale.emvRefundReceiptText =
        refundStoredTerminalPayment(till, sale.emvAmountCents, sale.emvCardReference);
    return sale.emvRefundReceiptText.has_value();
}

// The commit is reached with a terminal payment only after its refund succeeded, so the caller can
// pass the payment kind as refunded.
void tellCreditNotStored(core::Till& till, bool refunded) {
    std::string text =
        "Hyvityskuittia ei tallennettu. Tosite on ennallaan, ja sen voi peruuttaa "
        "uudelleen."_w;
    if (refunded) {
        text += " Maksupääte on jo hyvittänyt kortin (viite "_w + till.sale.emvCardReference +
                "): uusi yritys ei hyvitä korttia toista kertaa."_w;
    }
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

}  // namespace

// Negates the amounts of a row that ends in *T (quantity and total) or *A (amount); other rows and
// those under 38 characters come back unchanged. The quantity is read from columns 2-9 but written
// to 1-9, which leaves a column for the minus sign: 2 becomes -2, right-aligned to column 9. Both
// kinds of amount end at column 37.
std::string negatedReceiptLine(const std::string& line) {
    if (line.size() < 38) return line;
    std::string out = line;
    if (line.ends_with("*T")) {
        const Currency quantity = -amountValue(platform::mid(line, 2, 8));
        out.replace(0, 9, core::alignRight(core::formatAmount(quantity, 100), 9));
        out.replace(27, 10, negatedColumns(line, 27, 10));
    } else if (line.ends_with("*A")) {
        out.replace(25, 12, negatedColumns(line, 25, 12));
    }
    return out;
}

void composeCreditReceipt(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    const std::optional<PaymentCode> code = till.sale.payment.code;
    const bool terminalPayment = code == PaymentCode::Emv;
    if (terminalPayment && !refundTerminalPayment(till)) return;

    const CommittedVoucher committed(till, w);
    negateReceiptAndSale(till, w);
    negateFrame(till, w);
    composeClosingTexts(till, w, code);
    if (!commitSaleVoucher(till)) {
        committed.restore(till, w);
        w.myynayta(till, -1, 0);
        tellCreditNotStored(till, terminalPayment);
        return;
    }
    // Cleared once the credit voucher is stored; otherwise the next terminal voucher to be
    // credited would pass for one already refunded.
    till.sale.emvRefundReceiptText.reset();
    if (code == PaymentCode::Invoice) {
        // Not used by name, but it lives to the end of the block and so spans the making of the
        // invoice.
        const core::PrintAfterCommit printing = storedVoucherPrints(till, StoredDocument::Invoice);
        till.sale.storedInvoiceDocument = invoicing::makeSaleInvoice(till);
    }
    w.myynayta(till, -1, 0);
    w.mop[kCancelOption].setEnabled(false);
    SaleState& sale = till.sale;
    // negateFrame made totalToPay negative, so subtracting it raises the rest: 15.00 - (-10.00) =
    // 25.00. The credited card share is owed again. In other cases no rest is carried on.
    if (amountValue(sale.cardPartPaymentRest) != Currency{} &&
        sale.payment.frame == core::PaymentFrameKind::CardPayment) {
        sale.cardPartPaymentRest = core::formatTwoDecimals(amountValue(sale.cardPartPaymentRest) -
                                                           sale.payment.totalToPay);
    } else {
        sale.cardPartPaymentRest.clear();
    }
    core::showMessage(till, core::Message::voucherCredited);
}

}  // namespace sale
