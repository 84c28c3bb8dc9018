#include "sale/cash_tender.h"

#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/till.h"
#include "devices/customer_display.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "ui/colors.h"
#include "ui/message_box.h"

namespace sale {

using core::CustomerDisplayOperation;
using platform::Currency;
using namespace platform::literals;

namespace {

constexpr int16_t kHelpCreditVoucher = 64;
constexpr std::size_t kLongestAmount = 11;
// A shortfall up to five cents is no rest to pay by card: cash rounding takes it.
constexpr Currency kSmallestRest = Currency::fromRaw(Currency::kScale / 20);

// The change or the rest, named by its label, as the result line shows it.
void showResultLine(core::Till& till, SaleWindow& w, PaymentResult result, Currency amount) {
    showResultLabel(till, w, result);
    showResultValue(
        till, w, amount,
        core::alignRight(core::formatTwoDecimals(amount), 11) + "   " + w.currencyWord());
}

// What the refusals of the amount say; none when the amount may be taken. `exact` is the total
// to pay as the window shows it, `cash` the amount typed.
std::optional<TenderOutcome> refusal(core::Till& till, SaleWindow& w, const TenderStep& step,
                                     Currency cash, Currency exact) {
    if (exact < Currency{} && cash != Currency{} && cash != exact) {
        core::showFieldHelp(till, kHelpCreditVoucher);
        w.Annettu[0].setText("");
        w.Annettu[0].setFocus();
        return TenderOutcome::FocusInField;
    }
    if (step.entry.size() > kLongestAmount) {
        core::showMessage(till, core::Message::amountTooLarge);
        return TenderOutcome::FieldReset;
    }
    if (platform::magnitude(cash) > platform::magnitude(step.cashLimit)) {
        w.vtex[2].setVisible(false);
        core::showMessage(till, core::Message::amountTooLarge);
        return TenderOutcome::FieldReset;
    }
    if (till.sale.paymentOnlyMode != 0 && cash != till.sale.payment.totalToPay) {
        core::showMessage(till, core::Message::exactAmountOnly);
        return TenderOutcome::FieldReset;
    }
    return std::nullopt;
}

// The amount falls short: the rest may go to a card as a voucher of its own, which the next sale
// opens. The question defaults to No, so that an Enter typed ahead never stores a voucher short
// of its total. Answers whether the cash part goes on as a split payment.
bool offerRestToCard(core::Till& till, SaleWindow& w, Currency cash, Currency exact) {
    Currency restAmount = (exact - cash).rounded(2);
    // An empty field offers the whole total as it stands; a part paid in cash leaves a rest that
    // cash could settle to five cents.
    if (cash != Currency{}) restAmount = roundToFiveCents(restAmount);
    const std::string rest = core::formatTwoDecimals(restAmount);
    const int answer =
        till.boxes.show(" Onko erotus " + rest + " tarkoitus maksaa korteilla ?  ",
                        ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2, " Kysymys ");
    if (answer != ui::kAnswerYes) return false;
    // A split voucher takes no credit receipt.
    w.mop[4].setEnabled(false);
    showResultLine(till, w, PaymentResult::PartPaymentRest, restAmount);
    till.sale.cardPartPaymentRest = rest;
    return true;
}

void showChange(core::Till& till, SaleWindow& w, Currency cash, Currency exact) {
    showResultLine(till, w, PaymentResult::Change, roundToFiveCents((cash - exact).rounded(2)));
}

// The customer display: what was paid, and the result line as the frame shows it.
void showOnCustomerDisplay(core::Till& till, Currency cash) {
    const PaymentInProgress& payment = till.sale.payment;
    const std::string blanks(12, ' ');
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::Blank, "");
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::Upper, "MAKSETTU" + blanks);
    devices::setCustomerDisplayText(
        till, CustomerDisplayOperation::Lower,
        platform::upperCase(platform::trim(resultLabelText(payment))) + blanks);
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::LowerRight,
                                    platform::trim(payment.resultValue));
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::UpperRight,
                                    core::formatInSystemNumbers(till, cash, "0.00"));
    devices::sendCustomerDisplay(till);
}

// A cash withdrawal or deposit: the voucher takes its posting text; the card part of a split
// payment takes no cash at all.
TenderOutcome finishMoneyMovement(core::Till& till, SaleWindow& w) {
    if (till.sale.payment.frame == core::PaymentFrameKind::CardPayment) {
        core::showMessage(till, core::Message::cardPartNeedsCard);
        return TenderOutcome::FieldReset;
    }
    till.sale.postingText =
        till.boxes.input("Anna vientiselite", "Käteisnosto/pano"_w, "").value_or("");
    w.Annettu[0].setBackColor(*ui::qbColor(15));
    w.Annettu[0].setForeColor(*ui::qbColor(0));
    return TenderOutcome::ClosingSequence;
}

}  // namespace

TenderOutcome payByCash(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    const Currency cash = amountValue(step.entry);
    const Currency exact = till.sale.payment.exactTotal;
    if (const auto refused = refusal(till, w, step, cash, exact)) return *refused;

    // An exact payment takes no rounding.
    if (cash == exact) payExactTotal(till);
    if (till.sale.payment.totalToPay - cash > kSmallestRest) {
        if (!offerRestToCard(till, w, cash, exact)) return TenderOutcome::FieldReset;
    } else {
        showChange(till, w, cash, exact);
    }
    showOnCustomerDisplay(till, cash);

    const std::string paid = core::formatTwoDecimals(cash);
    w.Annettu[0].setText(paid);
    setTenderedAmount(till, paid);
    if (till.sale.paymentOnlyMode != 0) return finishMoneyMovement(till, w);
    showPaymentFrame(till, w, core::PaymentFrameKind::CashPayment);
    step.storedCaption = "Maksettu";
    return TenderOutcome::ClosingSequence;
}

}  // namespace sale
