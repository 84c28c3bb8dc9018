#include "sale/card_tender.h"

#include "core/amount_format.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/card_tender_checks.h"
#include "sale/field_value.h"
#include "sale/sale_window.h"

namespace sale {

using platform::Currency;
using namespace platform::literals;

namespace {

constexpr int16_t kAmountColumns = 11;

// "PK" or "LK": the card was run through the imprinter, so nothing is checked here and the step
// closes the voucher at once.
TenderOutcome payByImprintedCard(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    const Currency totalToPay = amountValue(w.ASYHT.tag());
    if (till.sale.paymentOnlyMode != 0) {
        if (const int16_t refused = moneyOnlyCardRefusal(w.maframe.caption(), totalToPay)) {
            core::showMessage(till, refused);
            return TenderOutcome::FieldReset;
        }
    }
    w.maframe.setCaption("Korttimaksu");
    const ImprintedCardAmounts amounts =
        imprintedCardAmounts(step.exactTotal, totalToPay, step.partAmount);
    step.tenderDifference = amounts.tenderDifference;
    if (amounts.wholeVoucher) w.ASYHT.setTag(core::formatAmount(step.exactTotal, kAmountColumns));
    w.malab[1].setCaption("Mankeloitu");
    const std::string tendered = core::formatTwoDecimals(amounts.cardAmount);
    w.Annettu[0].setText(tendered);
    const bool moreToPay = amounts.tenderDifference < Currency{};
    w.maots.setCaption(moreToPay ? " Maksettava" : " Takaisin");
    w.takaisin.setCaption(
        core::formatAmount(platform::magnitude(amounts.tenderDifference), kAmountColumns) + "   " +
        w.vtex[0].caption());
    w.maots.setTag(tendered);
    return TenderOutcome::ClosingSequence;
}

}  // namespace

TenderOutcome payByCard(core::Till& till, TenderStep& step) {
    if (isImprintedCard(step.code)) return payByImprintedCard(till, step);
    return refuseUnavailableTender(till, "payByCard", "Korttimaksu", step.code);
}

}  // namespace sale
