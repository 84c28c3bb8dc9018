#include "sale/payment_entry.h"

#include <string>

#include "core/amount_format.h"
#include "core/messages.h"
#include "core/till.h"
#include "devices/customer_display.h"
#include "invoicing/invoice_print_mode.h"
#include "platform/text.h"
#include "sale/account_tender.h"
#include "sale/after_sale_captions.h"
#include "sale/card_tender.h"
#include "sale/cash_tender.h"
#include "sale/emv_tender.h"
#include "sale/field_value.h"
#include "sale/payment_classification.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_tender.h"
#include "sale/tender_closing.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace sale {

using platform::Currency;
using namespace platform::literals;

namespace {

constexpr std::size_t kLongestPrintMode = 4;
// Ten times the total, but a small voucher may still be paid with a large note.
constexpr Currency kSmallestCashLimit = Currency::fromUnits(2000);

Currency cashLimitFor(Currency exactTotal) {
    const Currency tenfold = Currency::fromRaw(exactTotal.raw() * 10);
    return platform::magnitude(tenfold) < Currency::fromUnits(1000) ? kSmallestCashLimit : tenfold;
}

// False when the sale cannot be paid this way; the refusal is shown.
bool saleTakesPayment(core::Till& till, SaleWindow& w, const TenderStep& step) {
    if (!w.hasGoodsLines()) {
        devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Lower,
                                        std::string(20, ' '));
        if (!step.accountOrDocument) return true;
        // Nothing to charge or store: the voucher pays money into the account.
        core::showMessage(till, core::Message::entryNotAPayment);
        w.Annettu[0].setText(core::formatTwoDecimals(till.sale.payment.totalToPay));
        w.Annettu[0].setFocus();
        return false;
    }
    if (step.accountOrDocument) return true;
    const bool zeroVatGroup =
        platform::upperCase(w.aryhma[11].text()).find("=0%") != std::string::npos;
    const bool foreignVatId =
        invoicing::getInvoicePrintMode(till, w.asrek[1].text()).size() > kLongestPrintMode;
    if (!zeroVatGroup && !foreignVatId) return true;
    core::showMessage(till, core::Message::accountOrInvoiceOnly);
    w.Annettu[0].setText("");
    resetPaidField(till);
    return false;
}

TenderOutcome runBranch(core::Till& till, TenderStep& step) {
    switch (step.code) {
        case PaymentCode::Cash:
            return payByCash(till, step);
        case PaymentCode::TypedCard:
        case PaymentCode::MagneticTrack:
        case PaymentCode::BankCardImprint:
        case PaymentCode::CreditCardImprint:
            return payByCard(till, step);
        case PaymentCode::Emv:
            return payByEmvTerminal(till, step);
        case PaymentCode::CollectiveInvoice:
        case PaymentCode::SalesAccount:
        case PaymentCode::Invoice:
            return chargeToAccount(till, step);
        case PaymentCode::OtherMethod:
            return payByOtherMethod(till, step);
        default:
            return storeSaleAsDocument(till, step);
    }
}

// A "/" promises a card after it (a swipe, "PK", "LK" or "E"); without one the entry would read
// as no cash at all and offer the whole total to a card, the amount before the "/" lost.
void refuseSlashWithoutCard(core::Till& till) {
    till.boxes.show("Kauttaviivan jälkeen puuttuu kortti: lue maksukortti tai anna PK tai LK."_w,
                    ui::kOkOnly + ui::kIconExclamation, "Korttimaksu");
    setPartAmountEntry(till, "");
    till.sale.floorLimitOverride = 0;
    resetPaidField(till);
}

}  // namespace

namespace {

void runPaymentEntry(core::Till& till, SaleWindow& w) {
    // The field stays out of the cashier's way while the step runs.
    w.APUTXT.setVisible(true);
    w.APUTXT.setTabIndex(0);
    w.APUTXT.setFocus();

    const PaymentInProgress& payment = till.sale.payment;
    PaidField field;
    field.text = w.Annettu[0].text();
    field.tag = payment.code ? std::to_string(codeNumber(*payment.code)) : std::string();
    field.partAmountTag = payment.partAmountEntry;
    field.customerCode = platform::trim(w.akoodi0.text());
    field.goodsLines = w.hasGoodsLines();
    const PaymentEntry read = classifyPaymentEntry(till, field);
    setPartAmountEntry(till, read.partAmountTag);
    w.Annettu[0].setText(read.entry);

    TenderStep step;
    step.entry = read.entry;
    step.exactTotal = payment.exactTotal;
    step.cashLimit = cashLimitFor(step.exactTotal);
    step.accountOrDocument = read.accountOrDocument;
    if (read.cardMissingAfterSlash) {
        refuseSlashWithoutCard(till);
        return;
    }
    if (!read.code) {
        refusePaidEntry(till, step, core::Message::entryNotAPayment);
        return;
    }
    step.code = *read.code;
    if (!saleTakesPayment(till, w, step)) return;

    setPaymentCode(till, step.code);
    step.partAmount = amountValue(payment.partAmountEntry);
    showResultValue(till, w, {}, "");
    setAfterSaleCaptions(till, step.code);

    switch (runBranch(till, step)) {
        case TenderOutcome::FieldReset:
            resetPaidField(till);
            break;
        case TenderOutcome::ClosingSequence:
            runClosingSequence(till, step);
            break;
        case TenderOutcome::FocusInField:
        case TenderOutcome::HandedOver:
            break;
    }
}

}  // namespace

void processPaymentEntry(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    const ReceiptListsBefore before(w);
    try {
        runPaymentEntry(till, w);
    } catch (...) {
        // An error that escaped the step stored nothing (the closing sequence tells those after
        // the voucher's commit itself): once the error box has told it, the sale is back on the
        // payment frame to be paid again.
        if (till.app != nullptr) {
            till.app->mendAfterToldError([&till, before] { returnAfterEscapedStep(till, before); });
        }
        throw;
    }
}

}  // namespace sale
