#include "sale/card_tender.h"

#include "cards/card_transaction_record.h"
#include "cards/card_validation.h"
#include "cards/cards_state.h"
#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/settings_pages.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/card_fields.h"
#include "sale/card_payment_frame.h"
#include "sale/card_tender_checks.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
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
    const Currency totalToPay = w.cardPaymentRequest().totalToPay;
    if (till.sale.paymentOnlyMode != 0) {
        if (const core::Message refused = moneyOnlyCardRefusal(till.sale.payment.frame, totalToPay);
            refused != core::Message::none) {
            core::showMessage(till, refused);
            return TenderOutcome::FieldReset;
        }
    }
    return closeWithCardAmount(till, step, "Mankeloitu");
}

constexpr int16_t kExpiryWantedHelp = 60;

// The settlement bank as the settings window shows it while loaded (the page checks what is being
// typed), else as the bank settings hold it.
long settlementBankOf(const core::Till& till) {
    const core::SettingsView* settings = core::loaded(core::settingsView(till));
    if (settings != nullptr) return settings->settlementBankChosen() ? 1 : 0;
    return platform::leadingDecimal(std::string(till.bankSettings.settlementBank.view()));
}

CardTenderFacts cardTenderFacts(const core::Till& till, SaleWindow& w, const TenderStep& step) {
    CardTenderFacts facts;
    facts.code = step.code;
    facts.entry = step.entry;
    facts.settlementBank = settlementBankOf(till);
    facts.blacklistFilePresent =
        platform::fileExists(platform::resolvePath(till.dataFolder + "DALMO.012"));
    facts.paymentOnlyMode = till.sale.paymentOnlyMode != 0;
    facts.frame = till.sale.payment.frame;
    facts.totalToPay = w.cardPaymentRequest().totalToPay;
    facts.partAmountTyped = !w.partAmountEntry().empty();
    return facts;
}

// A card the blacklist barred: the cashier says whether the card was taken from the customer
// (status 1 and 2 ask, 3 is never taken), and the card module notes it.
TenderOutcome noteBarredCard(core::Till& till, SaleWindow& w, const std::string& checkState) {
    cards::BarredCardNote note{checkState, "Ei"};
    const char status = checkState[1];
    if (status != '3') {
        w.malab[1].setCaption("Kortin nro");
        const int answer =
            till.boxes.show("Otitko maksukortin pois ?", ui::kYesNo + ui::kIconQuestion, "Kysymys");
        if (answer == ui::kAnswerYes) note.takenAnswer = "Kyllä"_w;
        w.malab[1].setCaption("Annettu");
        w.kkvv.setText("");
    }
    w.keepBarredCardNote(note);
    cards::writeCardNotificationRecord(till, note);
    return TenderOutcome::FieldReset;
}

// A typed number (0) or a swiped track (9): checked that the till takes cards at all, then handed
// to the card module, which carries the payment on to its completion. The card part rest of a
// split payment stays as it is until that completion stores the voucher, so a card refused on
// the way leaves the rest still to be paid.
TenderOutcome payByTypedOrSwipedCard(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    if (const core::Message refused = cardTenderRefusal(cardTenderFacts(till, w, step));
        refused != core::Message::none) {
        core::showMessage(till, refused);
        return TenderOutcome::FieldReset;
    }
    w.vtex[1].setVisible(false);
    setTenderedAmount(till, step.partAmount == Currency{}
                                ? core::formatAmount(step.exactTotal, kAmountColumns)
                                : w.partAmountEntry());
    cards::CardPaymentFrame frame = cardPaymentFrame(till, w);
    cards::validatePaymentCard(till, frame);
    const std::string checkState = till.cards.cardCheckState;
    const std::string kind = platform::left(checkState, 2);
    if (kind.empty()) return TenderOutcome::FieldReset;
    if (kind == "*1" || kind == "*2" || kind == "*3") return noteBarredCard(till, w, checkState);
    if (kind == "KK") {
        core::showFieldHelp(till, kExpiryWantedHelp);
        w.malab[1].setCaption("Kortin nro");
        w.malab[2].setCaption("Voimassa");
        w.malab[2].setVisible(true);
        w.kkvv.setVisible(true);
        w.kkvv.setFocus();
    }
    if (w.askingCardPart()) w.mop[4].setEnabled(false);
    return TenderOutcome::HandedOver;
}

}  // namespace

TenderOutcome closeWithCardAmount(core::Till& till, TenderStep& step, const std::string& label) {
    SaleWindow& w = saleWindow(till);
    const Currency totalToPay = w.cardPaymentRequest().totalToPay;
    showPaymentFrame(till, w, core::PaymentFrameKind::CardPayment);
    const ImprintedCardAmounts amounts =
        imprintedCardAmounts(step.exactTotal, totalToPay, step.partAmount);
    step.tenderDifference = amounts.tenderDifference;
    if (amounts.wholeVoucher)
        setTotalToPay(till, core::formatAmount(step.exactTotal, kAmountColumns));
    w.malab[1].setCaption(label);
    const std::string tendered = core::formatTwoDecimals(amounts.cardAmount);
    w.Annettu[0].setText(tendered);
    const bool moreToPay = amounts.tenderDifference < Currency{};
    showResultLabel(till, w, moreToPay ? PaymentResult::MoreToPay : PaymentResult::Change);
    const Currency difference = platform::magnitude(amounts.tenderDifference);
    showResultValue(till, w, difference,
                    core::formatAmount(difference, kAmountColumns) + "   " + w.currencyWord());
    setTenderedAmount(till, tendered);
    return TenderOutcome::ClosingSequence;
}

TenderOutcome payByCard(core::Till& till, TenderStep& step) {
    if (isImprintedCard(step.code)) return payByImprintedCard(till, step);
    return payByTypedOrSwipedCard(till, step);
}

}  // namespace sale
