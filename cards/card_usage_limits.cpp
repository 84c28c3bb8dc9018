/*
 * Decides whether the chosen card usage may pay the amount, and how the payment gets authorised.
 * applyCardUsageLimits sets the transaction type and slip texts first, then tests the minimum or
 * the refund permission, the maximum, and the need for an authorisation. An online attempt comes
 * before the phone request, which leaves the frame waiting for a code. An empty
 * Till::cards.cardCheckState is the shared sign that the card was given up: cancelCardPayment
 * empties it, and applyCardUsageLimits tests it after the online step.
 */
#include "cards/card_usage_limits.h"

#include "cards/card_transaction_record.h"
#include "cards/card_usage_terms.h"
#include "cards/cards_state.h"
#include "cards/online_authoriser.h"
#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/till.h"
#include "ui/message_box.h"

namespace cards {

namespace {

constexpr int16_t kPhoneAuthorisationHelp = 57;

// The slip's name and usage lines for the chosen usage; a combined card (several usages found by
// the check, not yet taken by a usage line) names the usage on a line of its own.
void setSlipUsageTexts(core::Till& till, const std::string& usageText, bool electron) {
    core::CardSlipTexts& slip = till.cardSlip;
    const CardSlipUsageTexts texts =
        cardSlipUsageTexts(slip.cardLabel, usageText, slip.severalUsages, electron);
    slip.nameLine = texts.nameLine;
    slip.usageLine = texts.usageLine;
    // Cleared after the texts are composed, since they depend on it; a further call then gets the
    // one-line form.
    slip.severalUsages = false;
}

// False when the terms refuse the amount (the cashier has been told, or said No to the risk).
bool termsTakeAmount(core::Till& till, platform::Currency amount, const CardUsageTerms& terms) {
    // Zero counts as a purchase and must meet the minimum; a refund skips the minimum and needs
    // isCardRefundAllowed instead.
    if (amount >= platform::Currency{}) {
        if (isBelowCardMinimum(amount, terms)) {
            till.boxes.beep();
            till.boxes.show(minimumPurchaseMessage(terms), ui::kOkOnly, terms.label);
            return false;
        }
    } else if (!isCardRefundAllowed(till)) {
        core::showMessage(till, core::Message::cardRefundRefused);
        return false;
    }
    // Refunds are tested here too, but a negative amount exceeds no maximum of 0 or more. The
    // second button, No, is the default, so accepting the risk takes a deliberate choice.
    if (!isAboveCardMaximum(amount, terms)) return true;
    return till.boxes.show(aboveMaximumQuestion(terms),
                           ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2,
                           "Kysymys") == ui::kAnswerYes;
}

void askPhoneAuthorisation(core::Till& till, CardPaymentFrame& frame, const CardUsageTerms& terms) {
    core::showFieldHelp(till, kPhoneAuthorisationHelp);
    frame.phoneCaption.setCaption("Soita varmennus puh. " + terms.authorisationPhone);
    frame.codePicture.setVisible(true);
    frame.authorisationCode.setFocus();
    frame.usageFrame.setVisible(false);
    frame.cardPicture.setVisible(true);
    frame.separator.setVisible(false);
}

void completeWith(CardPaymentFrame& frame) {
    if (frame.completePayment) frame.completePayment();
}

}  // namespace

void applyCardUsageLimits(core::Till& till, CardPaymentFrame& frame,
                          const std::string& usageEntry) {
    CardsState& state = till.cards;
    const CardUsageTerms terms = readCardUsageTerms(usageEntry);
    const platform::Currency amount = frame.payment.cardAmount;
    const CardUsageKind kind = cardUsageKind(usageEntry, frame.cashWithdrawal);
    if (!kind.transactionType.empty()) state.cardTransactionType = kind.transactionType;
    setSlipUsageTexts(till, kind.usageText, terms.electron);

    if (!termsTakeAmount(till, amount, terms)) {
        cancelCardPayment(till, frame);
        return;
    }
    // A cash withdrawal is always authorised online.
    if (frame.cashWithdrawal) state.cardAuthorisationMode = CardAuthorisationMode::OnlineRequired;
    // With a limit of 50 and mode NoneRequired, 49.99 completes here and 50.00 goes on. The mode
    // must be raised for a cash withdrawal before this test, because any mode but NoneRequired
    // skips the limit.
    if (!needsCardAuthorisation(amount, terms, state.cardAuthorisationMode,
                                frame.floorLimitOverridden)) {
        completeWith(frame);
        return;
    }
    if (detectOnlineAuthoriser(till) != 0) {
        if (frame.showOnCustomerDisplay) frame.showOnCustomerDisplay("ODOTA HETKI  .......");
        authoriseCardOnline(till, frame);
    }
    // The card was given up meanwhile; going on would ask for a phone code for a cancelled
    // payment.
    if (state.cardCheckState.empty()) return;
    if (!frame.authorisationCode.text().empty()) {
        completeWith(frame);
        return;
    }
    // A phone code is no substitute in this mode, so the card is given up before the phone request
    // is reached.
    if (state.cardAuthorisationMode == CardAuthorisationMode::OnlineRequired) {
        core::showMessage(till, core::Message::onlineAuthorisationNotObtained);
        leaveAuthorisationCode(till, frame);
        return;
    }
    askPhoneAuthorisation(till, frame, terms);
}

void cancelCardPayment(core::Till& till, CardPaymentFrame& frame) {
    till.cards.cardCheckState.clear();
    frame.forgetPaymentCode();
    frame.paid.setText(core::formatTwoDecimals(frame.payment.totalToPay));
    frame.currencyLabel.setVisible(true);
    frame.expiry.setText("");
    frame.cardPicture.setVisible(false);
    frame.separator.setVisible(true);
    frame.usageFrame.setVisible(false);
    frame.total.setEnabled(true);
    // Enabled before the focus is set, because offerCardUsages disabled it and a disabled field
    // cannot take the focus.
    frame.paid.setEnabled(true);
    frame.paid.setFocus();
}

void leaveAuthorisationCode(core::Till& till, CardPaymentFrame& frame) {
    // A code left here would let the next card through, as applyCardUsageLimits completes on any
    // non-empty code.
    frame.authorisationCode.setText("");
    till.cards.codeAuthorisedOnline = false;
    frame.expiryCaption.setVisible(false);
    frame.codePicture.setVisible(false);
    cancelCardPayment(till, frame);
}

}  // namespace cards
