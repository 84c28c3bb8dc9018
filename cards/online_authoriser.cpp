/*
 * Gets an authorisation code for a card payment or refund from the authoriser the till is set up
 * with. detectOnlineAuthoriser chooses between the verifier component and the separate
 * authorisation program. For the verifier, the request is built from the card data in till.cards
 * and the bank settings, run over the internet line, and its answer is read back into the same
 * state. Success is told through till.cards.codeAuthorisedOnline, not a return value, and
 * reauthoriseCardRefund reads and then clears that flag.
 */
#include "cards/online_authoriser.h"

#include <exception>
#include <memory>

#include "cards/authorisation_files.h"
#include "cards/authorisation_program.h"
#include "cards/authorisation_windows.h"
#include "cards/cards_state.h"
#include "core/internet_dial_up.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/card_verifier.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr const char* kOwnRiskCode = "9999";

using platform::VerifierMember;

// The result of the component's call, or nothing when it refused.
struct VerifierOutcome {
    bool accepted = false;
    std::string code;
    std::string refusal;
};

// The request of `kind` for `amount` set on the verifier, the answer members emptied.
void setVerifierRequest(core::Till& till, platform::CardVerifier& verifier,
                        platform::Currency amount, int16_t kind) {
    const CardsState& state = till.cards;
    // The track text is sent when there is one; otherwise the number and expiry are joined by "=",
    // so 4000 and 2512 would give "4000=2512".
    const std::string cardData = state.cardTrackText.empty()
                                     ? state.cardNumber + "=" + state.cardExpiry
                                     : state.cardTrackText;
    const std::string tillId = till.storeRecord.tillId.str();
    verifier.set(VerifierMember::SettlementBank, till.bankSettings.settlementBank.str());
    verifier.set(VerifierMember::MerchantId, till.bankSettings.identification.str() +
                                                 till.bankSettings.identificationSuffix.str());
    verifier.set(VerifierMember::StationId, till.registry.get("Asiakas", "AutoAsema", tillId));
    verifier.set(VerifierMember::VerifierSetting, till.registry.get("Asiakas", "AutoVarma"));
    verifier.set(VerifierMember::CardData, cardData);
    verifier.set(VerifierMember::AmountCents, std::to_string(authorisationCents(amount)));
    // The number sent is two below the one the transaction type begins with: 5 is sent as 3.
    verifier.set(VerifierMember::UsageNumber,
                 std::to_string(platform::leadingNumber(state.cardTransactionType) - 2));
    // Even kinds are those for amounts below zero. They name the authorisation before them by the
    // code and reference askVerifier stored, so this must run before askVerifier stores the new
    // pair.
    if (kind % 2 == 0) {
        verifier.set(VerifierMember::PreviousCode, state.lastAuthorisationCode[0]);
        verifier.set(VerifierMember::PreviousReference, state.lastAuthorisationCode[1]);
    }
    // What an earlier call left must never pass for this one's answer.
    for (const VerifierMember out : {VerifierMember::AuthCode, VerifierMember::AuthReference,
                                     VerifierMember::ResultCode, VerifierMember::ResultMessage}) {
        verifier.set(out, "");
    }
}

// The verifier run on the line (dialled up for it when not connected), the wait window shown
// meanwhile; whether it ran to an answer.
bool runVerifier(core::Till& till, platform::CardVerifier& verifier, int16_t kind) {
    // Remembered so that only a line opened here is hung up; a connection that was already there
    // stays.
    const bool dialled = !core::isInternetConnected(till);
    if (dialled) core::connectInternet(till);
    OnlineWaitWindow* wait = nullptr;
    if (till.app != nullptr) {
        wait = &till.app->form<OnlineWaitWindow>();
        wait->showOnTop();
    }
    bool ran = false;
    // An exception becomes "did not run", so the hanging up and the closing of the wait window
    // below happen either way.
    try {
        ran = verifier.authorise(kind);
    } catch (const std::exception&) {
        ran = false;
    }
    if (dialled) core::hangUpDialUp(till);
    if (wait != nullptr) wait->unload();
    return ran;
}

VerifierOutcome askVerifier(core::Till& till, platform::CardVerifier& verifier,
                            platform::Currency amount, int16_t kind) {
    setVerifierRequest(till, verifier, amount, kind);
    const bool ran = runVerifier(till, verifier, kind);
    CardsState& state = till.cards;
    VerifierOutcome outcome;
    outcome.code = verifier.get(VerifierMember::AuthCode);
    state.lastAuthorisationCode = {outcome.code, verifier.get(VerifierMember::AuthReference)};
    // All three must hold: the call ran, the result is "00" and there is a code. A "00" with an
    // empty code is a refusal.
    outcome.accepted =
        ran && verifier.get(VerifierMember::ResultCode) == "00" && !outcome.code.empty();
    outcome.refusal = verifier.get(VerifierMember::ResultMessage);
    // Gives the message box a text when the verifier refused without one.
    if (!outcome.accepted && outcome.refusal.empty()) outcome.refusal = "Varmennus ei onnistunut.";
    return outcome;
}

void authoriseThroughVerifier(core::Till& till, ui::TextBox& code, platform::Currency amount,
                              bool moneyMovement) {
    CardsState& state = till.cards;
    // Written back to the shared state first, because setVerifierRequest takes the card data from
    // there.
    state.cardTrackText = trackForAuthorisation(state.cardTrackText);
    // Payments are kind 1 and money movements 3; an amount below zero adds one, giving 2 or 4.
    // Zero keeps the odd kind.
    int16_t kind = moneyMovement ? 3 : 1;
    if (amount < platform::Currency{}) ++kind;
    platform::CardVerifierMaker* const maker = state.cardVerifierMaker;
    // With no maker, or a maker that returns nothing, the refusal is shown without dialling or
    // opening the wait window.
    const std::unique_ptr<platform::CardVerifier> verifier =
        maker == nullptr ? nullptr : maker->make();
    VerifierOutcome outcome;
    if (verifier == nullptr) {
        outcome.refusal = "Varmennus ei onnistunut.";
    } else {
        outcome = askVerifier(till, *verifier, amount, kind);
    }
    code.form().refresh();
    if (outcome.accepted) {
        code.setText(outcome.code);
        state.codeAuthorisedOnline = true;
        return;
    }
    till.boxes.show(outcome.refusal, ui::kOkOnly, " VARMENNUSTA EI SAATU ");
}

}  // namespace

// Answers -1 for the verifier, 1 for the authorisation program and 0 for neither. The verifier
// setting is looked at first, so it wins when both are there.
int16_t detectOnlineAuthoriser(core::Till& till) {
    if (!till.registry.get("Asiakas", "AutoVarma").empty()) return -1;
    if (!authorisationProgramPath(till).empty()) return 1;
    return 0;
}

void authoriseCardOnline(core::Till& till, ui::TextBox& code, platform::Currency amount,
                         bool moneyMovement) {
    switch (detectOnlineAuthoriser(till)) {
        case -1:
            authoriseThroughVerifier(till, code, amount, moneyMovement);
            return;
        case 1:
            authoriseThroughProgram(till, code, amount, moneyMovement);
            return;
        // With no authoriser set up, the code field and the flag stay as they were.
        default:
            return;
    }
}

void authoriseCardOnline(core::Till& till, CardPaymentFrame& frame) {
    authoriseCardOnline(till, frame.authorisationCode, frame.payment.cardAmount,
                        frame.moneyMovement);
}

void reauthoriseCardRefund(core::Till& till, ui::TextBox& code, platform::Currency amount,
                           bool moneyMovement) {
    // A refund carrying this code is not sent for authorisation and brings no message. Trailing
    // spaces in the field do not matter.
    if (platform::trimRight(code.text()) == kOwnRiskCode) return;
    authoriseCardOnline(till, code, amount, moneyMovement);
    if (!till.cards.codeAuthorisedOnline)
        core::showMessage(till, core::Message::refundNotAuthorised);
    // Cleared after the check, so this refund's approval does not count for a later authorisation.
    till.cards.codeAuthorisedOnline = false;
}

}  // namespace cards
