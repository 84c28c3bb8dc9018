/*
 * Gathers what the payment frame and the card slip hold into one CardPaymentFacts value, has the
 * composer build the record from it and appends that to the transaction file. Nothing is read or
 * written when the till keeps no card records. The order matters for a refund: its new
 * authorisation runs before the facts are read, so the record is built from the state that call
 * leaves behind.
 */
#include "cards/card_payment_record.h"

#include <stdexcept>

#include "cards/card_record_composer.h"
#include "cards/card_record_view.h"
#include "cards/card_transaction_file.h"
#include "cards/online_authoriser.h"
#include "core/till.h"

namespace cards {

namespace {

CardPaymentFacts paymentFacts(core::Till& till, const CardRecordView& view) {
    CardPaymentFacts facts;
    facts.usageLine = view.chosenCardUsage();
    facts.numberLine = till.cardSlip.numberLine;
    facts.amount = view.cardAmount();
    facts.authorisationCode = view.authorisationCode();
    facts.authorisedOnline = view.authorisedOnline();
    facts.archiveReference = view.cardArchiveReference();
    facts.paymentCode = view.cardPaymentCode();
    // The card part of a split payment counts as an ordinary voucher although the frame handles it
    // as a money movement.
    facts.ordinaryVoucher = !view.moneyMovement(till) || view.cardPartOfSplitPayment(till);
    return facts;
}

}  // namespace

void writeCardPaymentRecord(core::Till& till) {
    if (!cardRecordsKept(till)) return;
    CardRecordView* view = cardRecordView(till);
    if (view == nullptr) throw std::logic_error("a card payment record without the sale window");
    if (!view->authorisationCode().empty() && view->cardAmount() < platform::Currency{}) {
        reauthoriseCardRefund(till, view->authorisationCodeField(), view->cardAmount(),
                              view->moneyMovement(till));
    }
    appendCardTransactionRecord(till, composeCardPaymentRecord(till, paymentFacts(till, *view)));
}

}  // namespace cards
