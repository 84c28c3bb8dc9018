#include "sale/card_payment_completion.h"

#include <optional>

#include "cards/card_payment_frame.h"
#include "cards/card_usage_terms.h"
#include "cards/cards_state.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/till.h"
#include "core/wait_window.h"
#include "core/write_mode_scope.h"
#include "devices/receipt_text.h"
#include "sale/payment_codes.h"
#include "sale/payment_values.h"
#include "sale/sale_window.h"
#include "sale/tender_closing.h"
#include "sale/voucher_commit.h"
#include "ui/application.h"

namespace sale {

namespace {

constexpr int16_t kNextCustomerHelp = 54;

// Filled in by hand on the slip when the customer shows an identity document.
void addIdentificationLines(ui::ListBox& slip) {
    slip.addItem("");
    slip.addItem(" TUNNISTUS    ( ) ajokortti ( ) passi ");
    slip.addItem("");
    slip.addItem(" _________    ( ) muu _______________ ");
    slip.addItem("");
}

platform::Currency chosenIdentificationLimit(const SaleWindow& w) {
    const int chosen = w.pklist.listIndex();
    if (chosen < 0) return platform::Currency{};
    return cards::readCardUsageTerms(w.pklist.list(chosen)).identificationLimit;
}

// The card part of the receipt, read under the writer lock so that the archive reference and the
// voucher number take the number series as it stands.
void composeCardReceipt(core::Till& till, SaleWindow& w, platform::Currency cardAmount) {
    devices::composeReceiptText(till, devices::receipt_text::kTotalPart);
    core::WriteModeScope bracket(till);
    devices::composeReceiptText(till, devices::receipt_text::kClosingPart);
    const std::optional<PaymentCode> code = w.cardPaymentRequest().code;
    const bool typed = code == PaymentCode::TypedCard;
    const bool swiped = code == PaymentCode::MagneticTrack;
    if (typed || swiped) {
        if (cardAmount > chosenIdentificationLimit(w)) {
            core::showMessage(till, core::Message::checkBuyerIdentity);
            addIdentificationLines(w.myylistc);
        }
        if (typed) core::showMessage(till, core::Message::typedCardNeedsSignature);
        devices::composeReceiptText(till, devices::receipt_text::kVoucherNumber);
    }
    bracket.commit();
}

void hideCardBoxes(SaleWindow& w) {
    w.mapic[1].setVisible(false);
    w.mapic[0].setVisible(true);
    w.maline.setVisible(false);
    w.frapklist.setVisible(false);
    w.mapic[2].setVisible(false);
}

// A card payment not stored: its check and authorisation are not kept for the next try.
void forgetCheckedCard(core::Till& till, SaleWindow& w) {
    till.cards.cardCheckState.clear();
    w.varmkdi.setText("");
    till.cards.codeAuthorisedOnline = false;
}

// The card payment's closing steps over the lists as they stood before them.
void completeOverLists(core::Till& till, SaleWindow& w, const ReceiptListsBefore& before) {
    payExactTotal(till);
    const cards::CardPaymentRequest paid = w.cardPaymentRequest();
    const platform::Currency exactTotal = paid.totalToPay;
    const platform::Currency cardAmount = paid.cardAmount;

    composeCardReceipt(till, w, cardAmount);
    if (cardAmount < exactTotal) core::showMessage(till, core::Message::cardPaidPart);

    core::WaitWindow& wait = core::waitWindow(till);
    wait.show();
    wait.setFocus();
    wait.refresh();
    hideCardBoxes(w);
    if (!commitSaleVoucher(till)) {
        forgetCheckedCard(till, w);
        returnAfterUnstoredCommit(till, before);
        return;
    }
    if (w.askingCardPart()) {
        w.mop[4].setEnabled(false);
        lowerCardPartRest(till, exactTotal);
    }
    w.mapic[1].setVisible(true);
    till.app->doEvents();
    w.mop[0].setFocus();
    core::showFieldHelp(till, kNextCustomerHelp);
    wait.hide();
    w.refresh();
}

}  // namespace

void completeCardPayment(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    const ReceiptListsBefore before(w);
    try {
        completeOverLists(till, w, before);
    } catch (...) {
        // An error that escaped before the voucher was stored (the card receipt's own bracket):
        // once told, the sale is back on the paid field with its lists as they were.
        if (till.app != nullptr) {
            till.app->mendAfterToldError([&till, before] {
                forgetCheckedCard(till, saleWindow(till));
                returnAfterEscapedStep(till, before);
            });
        }
        throw;
    }
}

}  // namespace sale
