/*
 * Writes the last part of a receipt into the sale view's receipt list, each step appending below
 * the one before, so the order of the calls is the order on paper. composeClosingReceipt turns the
 * payment code text into a code, lets addPaymentPart choose the payment lines by it, and adds the
 * VAT table when there are goods lines. The same code then decides the ending: a sale or money
 * movement gets the identification line, a stored document its result line and a star rule.
 * addCardPaymentSummary takes only the till and looks the sale view up again.
 */
#include "devices/closing_receipt.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/number_series.h"
#include "core/payment_code.h"
#include "core/settings_pages.h"
#include "core/till.h"
#include "core/window_views.h"
#include "devices/card_receipt_texts.h"
#include "devices/receipt_blocks.h"
#include "devices/receipt_lines.h"
#include "devices/receipt_text.h"
#include "devices/sale_receipt_view.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace devices {
namespace {

using core::PaymentCode;
using platform::Currency;
using namespace platform::literals;

// The VAT loop includes this value and uses the percentage as the index into vatTotals, which
// therefore needs at least 100 entries.
constexpr int kHighestVatPercent = 99;
// Codes from the first offer on are offers, orders, product recipes and automatic invoicing rows:
// documents kept for later, not sales.
constexpr int16_t kFirstDocumentCode = core::codeNumber(PaymentCode::Offer);

void addLine(ui::ListBox& list, std::string_view line) {
    list.addItem(std::string(line));
}

// Trailing blanks go first because callers right-align the word: "EUR  " becomes "eur" and ends
// next to the amount column.
std::string currencyWord(std::string_view text) {
    return platform::lowerCase(platform::trimRight(text));
}

// What was paid, and the change or the rest of a part payment. A deposit or a withdrawal names
// the movement in place of "Maksettu".
void addCashLines(core::Till& till, SaleReceiptView& sale, ui::ListBox& receipt) {
    const std::string word = currencyWord(till.controlRecord.currencyName.view());
    const std::string paid = core::formatAmount(sale.paidAmount(), 12) + " ";
    const core::PaymentFrameKind movement = sale.paymentFrameKind();
    if (movement == core::PaymentFrameKind::CashDeposit) {
        receipt.addItem(" Käteispano"_w + core::alignRight(word, 13) + paid);
    } else if (movement == core::PaymentFrameKind::CashWithdrawal) {
        receipt.addItem(" Käteisnosto"_w + core::alignRight(word, 13) + paid);
    } else {
        // Label 11 columns, word 14, amount 12 and one blank make 38, the same split as the line
        // for the rest or change below, so the amounts stand under each other.
        receipt.addItem(" Maksettu  " + core::alignRight(word, 14) + paid);
    }

    const PaymentResultLine result = sale.resultLine();
    // A zero result means nothing is owed either way, so the paid line stands alone.
    if (result.amount == Currency{}) return;
    receipt.addItem((result.partPaymentRest ? " Jäljellä  "_w : std::string(" Takaisin  ")) +
                    core::alignRight(currencyWord(sale.currencyWord()), 14) +
                    core::formatAmount(result.amount, 12) + " ");
}

// A deposit or withdrawal is signed for on the receipt that the shop keeps.
void addPostingLines(const std::string& postingText, ui::ListBox& receipt) {
    // Cutting to 19 characters before aligning in 22 leaves at least three blanks between label
    // and text.
    constexpr long kPostingTextLength = 19;
    constexpr int kPostingWidth = 22;
    addLine(receipt, kBlankReceiptLine);
    receipt.addItem(
        " Vientiselite " +
        core::alignRight(platform::upperCase(platform::left(postingText, kPostingTextLength)),
                         kPostingWidth) +
        " ");
    for (int n = 0; n < 4; ++n) addLine(receipt, kBlankReceiptLine);
    addLine(receipt, kSignatureLine);
    addLine(receipt, kBlankReceiptLine);
}

// An empty code equals none of the values compared here, so it adds no lines and needs no check of
// its own; the same holds for a code without a branch.
void addPaymentPart(core::Till& till, SaleReceiptView& sale, ui::ListBox& receipt,
                    std::optional<PaymentCode> code) {
    using namespace receipt_block;
    if (code == PaymentCode::TypedCard || code == PaymentCode::MagneticTrack) {
        composeCardSlip(till);
    } else if (code == PaymentCode::Cash) {
        addCashLines(till, sale, receipt);
        const ReceiptSale facts = sale.receiptSale(till);
        // A deposit or withdrawal gets the posting text and signature line in place of the
        // customer block.
        if (facts.moneyMovement) {
            addPostingLines(facts.postingText, receipt);
        } else {
            composeReceiptBlock(till, kCustomerOnReceipt);
        }
    } else if (code == PaymentCode::OtherMethod) {
        constexpr int16_t kMethodWidth = 13;
        composeReceiptBlock(till, kCustomerOnReceipt);
        addLine(receipt, kBlankReceiptLine);
        // With this code the paid field holds the name of the payment method, not an amount, so
        // its text is printed as it stands.
        receipt.addItem(" Maksun suoritustapa on " +
                        core::padRight(sale.paidField().text(), kMethodWidth));
        addLine(receipt, kBlankReceiptLine);
    } else if (code == PaymentCode::CollectiveInvoice || code == PaymentCode::SalesAccount ||
               code == PaymentCode::Invoice) {
        composeReceiptBlock(till, kAccountPosting);
        composeReceiptBlock(till, kCustomerOnReceipt);
        composeReceiptText(till, receipt_text::kVoucherNumber);
    } else if (code == PaymentCode::BankCardImprint || code == PaymentCode::CreditCardImprint ||
               code == PaymentCode::Emv) {
        composeReceiptBlock(till, kCustomerOnReceipt);
        addLine(receipt, kBlankReceiptLine);
        addCardPaymentSummary(till);
        // Only three codes reach this point, so the else branch serves the two imprint codes.
        if (code == PaymentCode::Emv) {
            mergeTerminalReceipt(till);
        } else {
            composeImprintNote(till);
        }
    }
}

// Products sold under the margin scheme carry "(*)" in their name and no VAT.
bool hasMarginSchemeLine(const ReceiptSale& facts) {
    // Without a total at 0 percent the lines need no search. The VAT table tests the same total,
    // so the note appears only above a table that has a 0 percent row.
    if (facts.vatTotals[0] == Currency{}) return false;
    // Sale lines count from 1, so slot 0 is not looked at. The index check ends the loop if
    // lineCount runs past the array.
    for (int16_t n = 1; n <= facts.lineCount; ++n) {
        const auto index = static_cast<std::size_t>(n);
        if (index >= facts.lines.size()) break;
        const sale::SaleLineRecord& line = facts.lines[index];
        if (line.vatPercent == 0 && line.lineText.view().find("(*)") != std::string_view::npos)
            return true;
    }
    return false;
}

// Net and tax are each rounded from the exact values, the tax being total x percent / (100 +
// percent), so the two printed amounts need not add up to the rate's total.
std::string vatLine(int percent, Currency total) {
    // At 24 percent a total of 12.40 gives tax 12.40 x 24 / 124 = 2.40 and net 10.00. The widths
    // 4, 19 and 14 end the figures in columns 4, 23 and 37, the last two under the ends of VEROTON
    // and VERO-EUR in the heading.
    return core::alignRight(std::to_string(percent), 4) +
           core::formatAmount(netOfVat(total, percent), 19) +
           core::formatAmount(scaled(total, percent, 100 + percent), 14) + " ";
}

void addVatPart(const ReceiptSale& facts, ui::ListBox& receipt) {
    if (hasMarginSchemeLine(facts)) {
        receipt.addItem(" (*) tuotteella on marginaaliverotus,");
        receipt.addItem("     ei sisällä vähennettävää veroa"_w);
        addLine(receipt, kBlankReceiptLine);
    }
    receipt.addItem(" ALV-%----------VEROTON------VERO-EUR");
    for (int percent = 0; percent <= kHighestVatPercent; ++percent) {
        const Currency total = facts.vatTotals[static_cast<std::size_t>(percent)];
        // Testing for non-zero rather than positive keeps the rows of rates whose total is
        // negative.
        if (total != Currency{}) receipt.addItem(vatLine(percent, total));
    }
}

std::string identificationLine(core::Till& till) {
    constexpr long kBusinessIdLength = 9;
    constexpr long kHoursAndMinutes = 5;
    const std::string number =
        core::formatWithPattern(Currency::fromUnits(core::nextVoucherNumber(till)), "000000");
    // Date and time come from one stored moment, so they cannot fall on different sides of
    // midnight.
    const double time = till.transactionTime;
    return " Y=" + platform::left(till.invoiceSettings.businessId.view(), kBusinessIdLength) + " " +
           std::string(till.storeRecord.tillId.view()) + "-" + number + " " +
           core::formatDateShort(time) + " " +
           platform::left(core::formatTime(time), kHoursAndMinutes) + " ";
}

void addEndText(const core::Till& till, ui::ListBox& receipt) {
    const auto* settings = core::loaded(core::settingsView(till));
    // Without loaded settings the end text is left out, but the blank line before the
    // identification line still comes.
    if (settings != nullptr) appendListLines(receipt, settings->receiptEndText());
    addLine(receipt, kBlankReceiptLine);
}

// A stored document shows its number and terms where a sale shows its payment, and carries no
// voucher number: it is not committed.
void addDocumentEnd(core::Till& till, SaleReceiptView& sale, ui::ListBox& receipt) {
    const PaymentResultLine result = sale.resultLine();
    receipt.addItem(result.label);
    receipt.addItem(result.value);
    composeReceiptBlock(till, receipt_block::kCustomerOnReceipt);
    const std::string reference = saleCustomerReference(till);
    if (!reference.empty()) receipt.addItem(" Asiakasviite = " + reference);
    addLine(receipt, kBlankReceiptLine);
    addLine(receipt, kReceiptStarRule);
}

}  // namespace

void composeClosingReceipt(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    ui::ListBox& receipt = sale->receiptLines();
    // Must come before the payment part, so that slip lines of an earlier receipt are gone before
    // new ones are composed. The receipt list is not emptied: a second call would append the
    // closing part again.
    sale->slipLines().clear();

    const std::optional<PaymentCode> code = core::paymentCodeOfText(sale->paymentCodeText());
    addPaymentPart(till, *sale, receipt, code);

    addLine(receipt, kBlankReceiptLine);
    if (sale->hasGoodsLines()) {
        addVatPart(sale->receiptSale(till), receipt);
        addLine(receipt, kBlankReceiptLine);
    }
    // A text that gives no code is closed like a sale. The comparison is numeric, so a new sale
    // code has to be numbered below Offer to get an identification line.
    if (!code || core::codeNumber(*code) < kFirstDocumentCode) {
        const bool moneyMovement =
            code == PaymentCode::Cash && sale->receiptSale(till).moneyMovement;
        // Deposits and withdrawals skip the end text but still carry the identification line.
        if (!moneyMovement) addEndText(till, receipt);
        receipt.addItem(identificationLine(till));
    } else {
        addDocumentEnd(till, *sale, receipt);
    }
    showSaleReceipt(till, -1, 0);
}

void addCardPaymentSummary(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    ui::ListBox& receipt = sale->receiptLines();
    const Currency total = sale->amountToPay();
    const Currency card = sale->tenderedAmount();
    const std::string word = sale->currencyWord();
    receipt.addItem(" Maksettu kortilla   " + word + core::formatAmount(card, 12));
    // For a total of 50.00, a card amount of 30.00 prints 20.00 as cash, and 60.00 prints 10.00 as
    // given back; equal amounts print the card line alone. The three labels are 21 columns wide,
    // which keeps the amounts aligned.
    if (total > card) {
        receipt.addItem(" Maksettu käteisellä "_w + word + core::formatAmount(total - card, 12));
    } else if (card > total) {
        receipt.addItem(" Annettu takaisin    " + word + core::formatAmount(card - total, 12));
    }
}

}  // namespace devices
