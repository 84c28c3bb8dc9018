#include "sale/emv_tender.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "cards/emv_terminal.h"
#include "core/amount_format.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/card_tender.h"
#include "sale/field_value.h"
#include "sale/sale_state.h"
#include "sale/terminal_charge.h"
#include "sale/terminal_record_steps.h"
#include "ui/message_box.h"

namespace sale {

using platform::Currency;
using namespace platform::literals;

namespace {

// |amount| in whole cents; nothing when the terminal's 32-bit amount cannot hold it.
std::optional<int32_t> terminalCents(Currency amount) {
    const int64_t cents = platform::magnitude(amount).rounded(2).raw() / (Currency::kScale / 100);
    if (cents > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(cents);
}

Currency amountOfCents(int32_t cents) {
    return Currency::fromRaw(int64_t{cents} * (Currency::kScale / 100));
}

// The voucher takes the approved payment as the terminal answered it.
TenderOutcome closeWithTerminalPayment(core::Till& till, TenderStep& step,
                                       const TerminalCharge& charge) {
    SaleState& sale = till.sale;
    sale.emvAmountCents = charge.cents;
    sale.emvCardReference = charge.reference;
    sale.emvResultCode = charge.resultText == "C1" ? "3" : "5";
    return closeWithCardAmount(till, step, "EMV maksu");
}

Currency chargedMoney(const TerminalCharge& charge) {
    return charge.kind == cards::emv_kind::kRefund ? -amountOfCents(charge.cents)
                                                   : amountOfCents(charge.cents);
}

// Whether the charge was asked for the sale on screen: its total and its number of lines are the
// ones the record carries. A later sale that merely reaches the charge's amount never takes it.
bool askedForThisSale(const core::Till& till, const TenderStep& step,
                      const TerminalCharge& charge) {
    return charge.saleCents == saleCentsOf(step.exactTotal) &&
           charge.saleLines == till.sale.saleLineCount;
}

// Whether the voucher on screen can take the charge: money the same way, and no more than the
// voucher, so that a charge never pays out change nor pays another amount than was asked.
bool voucherTakes(const TenderStep& step, const TerminalCharge& charge) {
    const Currency charged = chargedMoney(charge);
    return charged > Currency{} ? charged <= step.exactTotal
                                : charged < Currency{} && charged >= step.exactTotal;
}

// An approved charge taken into this voucher.
TenderOutcome takeCharge(core::Till& till, TenderStep& step, const TerminalCharge& charge) {
    const Currency charged = chargedMoney(charge);
    // A charge asked for a part of the voucher pays that part.
    if (charged != step.exactTotal) step.partAmount = charged;
    cards::keepTerminalReceipt(till, charge.receiptText);
    return closeWithTerminalPayment(till, step, charge);
}

// The terminal asked to refund an approved charge, once: "refund asked" is on disk before the
// call, so a till that dies in it never asks again but has the cashier say what happened.
void refundCharge(core::Till& till, TerminalCharge charge) {
    if (!moveTerminalRecord(till, charge, TerminalCallState::RefundAsked,
                            "Hyvitystä ei pyydetty; veloitus on yhä avoinna."_w)) {
        return;
    }
    if (!cards::runEmvRefund(till, charge.cents, charge.reference)) {
        moveTerminalRecord(till, charge, TerminalCallState::Approved,
                           "Seuraava maksu maksupäätteellä kysyy, hyvitettiinkö veloitus."_w);
        return;
    }
    if (removeTerminalRecordTelling(till, charge,
                                    "Veloitus on hyvitetty kortille: älä hyvitä sitä uudelleen."_w))
        return;
    // Left as refunded, the record goes at the next payment on the terminal without a question.
    moveTerminalRecord(
        till, charge, TerminalCallState::Refunded,
        "Seuraava maksu maksupäätteellä kysyy, hyvitettiinkö veloitus: vastaa Kyllä."_w);
}

// Why the voucher on screen does not take the charge, in the cashier's words.
std::string whyNotTaken(const core::Till& till, const TenderStep& step,
                        const TerminalCharge& charge) {
    if (askedForThisSale(till, step, charge)) {
        return "Tapahtuma on suurempi kuin tämä tosite tai rahan suunta on toinen"_w;
    }
    const Currency asked = Currency::fromRaw(charge.saleCents * (Currency::kScale / 100));
    return "Tapahtuma pyydettiin toiselle myynnille (summa "_w + core::formatTwoDecimals(asked) +
           " euroa, rivejä "_w + std::to_string(charge.saleLines) + ") kuin tämä (summa "_w +
           core::formatTwoDecimals(step.exactTotal) + " euroa, rivejä "_w +
           std::to_string(till.sale.saleLineCount) + ")";
}

// An approved charge that the voucher on screen does not take (asked for another sale, more than
// the voucher, or money the other way): it is never stored on this voucher but settled on the
// terminal. A purchase the terminal refunds; money paid back to a card the cashier settles there
// (or stores on the sale it was asked for) and then says so, so that no charge is left that the
// till can neither take nor refund.
TenderOutcome settleChargeNotTaken(core::Till& till, const TenderStep& step,
                                   const TerminalCharge& charge) {
    const std::string what =
        "Maksupääte on jo hyväksynyt tapahtuman, jota ei tallennettu tositteelle: "_w +
        describeTerminalCharge(charge) + ".\r\n" + whyNotTaken(till, step, charge) +
        ", joten sitä ei tallenneta tälle tositteelle. Hoida se maksupäätteellä."_w;
    if (charge.kind == cards::emv_kind::kRefund) {
        const int answer = till.boxes.show(
            what +
                "\r\nVeloita hyvitetty summa kortilta maksupäätteellä, tai tallenna hyvitys "
                "myynnille, jolle se pyydettiin.\r\nKyllä: hyvitys on hoidettu "
                "maksupäätteellä; kirjaus poistetaan.\r\nEi: palaa maksuun."_w,
            ui::kYesNo + ui::kIconExclamation, "Maksupääte"_w);
        if (answer == ui::kAnswerYes)
            removeTerminalRecordTelling(till, charge, "Kysymys toistuu seuraavalla kerralla.");
        return TenderOutcome::FieldReset;
    }
    const int answer = till.boxes.show(
        what + "\r\nKyllä: hyvitä veloitus kortille maksupäätteellä.\r\nEi: palaa maksuun."_w,
        ui::kYesNo + ui::kIconQuestion, "Maksupääte"_w);
    if (answer == ui::kAnswerYes) refundCharge(till, charge);
    return TenderOutcome::FieldReset;
}

// Whether the voucher on screen takes the charge: asked for this sale, and within the voucher.
bool takenHere(const core::Till& till, const TenderStep& step, const TerminalCharge& charge) {
    return askedForThisSale(till, step, charge) && voucherTakes(step, charge);
}

// A charge the terminal approved for a voucher that was not stored: the cashier takes it into
// this voucher or has the terminal refund it; the card is never charged again while it is open.
TenderOutcome settleApprovedCharge(core::Till& till, TenderStep& step,
                                   const TerminalCharge& charge) {
    if (!takenHere(till, step, charge)) return settleChargeNotTaken(till, step, charge);
    const bool refundable = charge.kind != cards::emv_kind::kRefund;
    std::string prompt =
        "Maksupääte on jo hyväksynyt tapahtuman, jota ei tallennettu tositteelle: "_w +
        describeTerminalCharge(charge) + ".\r\nKyllä: tallenna tosite tällä tapahtumalla."_w;
    if (refundable) prompt += "\r\nEi: hyvitä veloitus kortille maksupäätteellä."_w;
    prompt += "\r\nPeruuta: palaa maksuun.";
    const int answer =
        till.boxes.show(prompt, (refundable ? ui::kYesNoCancel : ui::kOkCancel) + ui::kIconQuestion,
                        "Maksupääte"_w);
    if (answer == ui::kAnswerYes || answer == ui::kAnswerOk) return takeCharge(till, step, charge);
    if (answer == ui::kAnswerNo) refundCharge(till, charge);
    return TenderOutcome::FieldReset;
}

// A call whose answer was not kept: the terminal's own last receipt tells the cashier.
TenderOutcome settleAskedCharge(core::Till& till, TenderStep& step, TerminalCharge charge) {
    const int answer = till.boxes.show(
        unansweredCallText(charge) +
            " Katso maksupäätteen viimeisestä kuitista, hyväksyikö se veloituksen.\r\nKyllä: "
            "veloitus hyväksyttiin; tallenna "
            "tosite sillä.\r\nEi: veloitusta ei hyväksytty; kirjaus poistetaan.\r\nPeruuta: "
            "palaa maksuun."_w,
        ui::kYesNoCancel + ui::kIconQuestion, "Maksupääte"_w);
    if (answer == ui::kAnswerYes && moveTerminalRecord(till, charge, TerminalCallState::Approved,
                                                       "Tositetta ei tallennettu."_w)) {
        if (!takenHere(till, step, charge)) return settleChargeNotTaken(till, step, charge);
        return takeCharge(till, step, charge);
    }
    if (answer == ui::kAnswerNo)
        removeTerminalRecordTelling(till, charge, "Kysymys toistuu seuraavalla kerralla.");
    return TenderOutcome::FieldReset;
}

// A refund whose answer was not kept is never asked again: the cashier says what happened.
void settleAskedRefund(core::Till& till, TerminalCharge charge) {
    const int answer = till.boxes.show(
        unansweredCallText(charge) +
            " Katso maksupäätteen viimeisestä kuitista, hyvittikö se veloituksen.\r\nKyllä: "
            "veloitus hyvitettiin; kirjaus "
            "poistetaan.\r\nEi: veloitusta ei hyvitetty; se jää avoimeksi.\r\nPeruuta: palaa "
            "maksuun."_w,
        ui::kYesNoCancel + ui::kIconQuestion, "Maksupääte"_w);
    if (answer == ui::kAnswerYes) {
        removeTerminalRecordTelling(till, charge, "Kysymys toistuu seuraavalla kerralla.");
    } else if (answer == ui::kAnswerNo) {
        moveTerminalRecord(till, charge, TerminalCallState::Approved,
                           "Kysymys toistuu seuraavalla kerralla.");
    }
}

// The refund of a stored voucher's payment, for its credit voucher, whose answer was not kept:
// it is not asked again; the cashier reads the terminal's receipt and makes the credit voucher by
// hand when the card was refunded.
void settleAskedVoucherRefund(core::Till& till, const TerminalCharge& refund) {
    const int answer = till.boxes.show(
        unansweredCallText(refund) +
            " Katso maksupäätteen viimeisestä kuitista, hyvittikö se maksun.\r\nKyllä: maksu "
            "hyvitettiin; tee tositteelle hyvitys kassalla käsin, kirjaus poistetaan.\r\nEi: "
            "maksua ei hyvitetty; kirjaus poistetaan.\r\nPeruuta: palaa maksuun."_w,
        ui::kYesNoCancel + ui::kIconQuestion, "Maksupääte"_w);
    if (answer == ui::kAnswerYes || answer == ui::kAnswerNo) {
        removeTerminalRecordTelling(till, refund, "Kysymys toistuu seuraavalla kerralla.");
    }
}

// A stored voucher's payment refunded on the terminal whose credit voucher was never stored.
void settleRefundedVoucher(core::Till& till, const TerminalCharge& refund) {
    till.boxes.show(
        "Maksupääte on hyvittänyt tositteen maksun ("_w + describeTerminalCharge(refund) +
            "), mutta hyvitystositetta ei tallennettu. Tee tositteelle hyvitys kassalla "
            "käsin; älä hyvitä korttia uudelleen."_w,
        ui::kOkOnly + ui::kIconExclamation, "Maksupääte"_w);
    removeTerminalRecordTelling(till, refund, "Kirjaus poistetaan seuraavalla kerralla.");
}

// A record that is not whole, or not this till's own, decides nothing: the cashier finds
// out from the terminal what it was, and until then no new charge is asked.
void settleDamagedRecord(core::Till& till, const DamagedTerminalRecord& damaged) {
    const int answer = till.boxes.show(
        "Maksupäätteen tapahtuman kirjaus "_w + terminalChargePath(till) +
            " ei kelpaa: " + damaged.finding + ". Siitä voitiin lukea: "_w + damaged.readable +
            ".\r\nKatso maksupäätteen viimeisestä kuitista ja raportista, mikä tapahtuma se oli, "
            "ja hoida se maksupäätteellä tai tositteella. Maksupäätteeltä ei pyydetä uutta "
            "veloitusta ennen sitä.\r\nKyllä: tapahtuma on hoidettu; kirjaus siirretään "
            "sivuun.\r\nEi: palaa maksuun."_w,
        ui::kYesNo + ui::kIconExclamation, "Maksupääte"_w);
    if (answer != ui::kAnswerYes) return;
    try {
        tellTerminalTrouble(till, setTerminalRecordAside(till, damaged));
    } catch (const platform::FileError& error) {
        tellTerminalTrouble(till,
                            std::string(error.what()) +
                                ".\r\nKirjausta ei voitu siirtää sivuun; se on yhä paikallaan."_w);
    }
}

// The record left by an earlier call, settled first. Nothing when a new call may be asked.
std::optional<TenderOutcome> settleEarlierCall(core::Till& till, TenderStep& step) {
    const TerminalRecord record = readTerminalRecord(till);
    if (std::holds_alternative<NoTerminalRecord>(record)) return std::nullopt;
    if (const auto* damaged = std::get_if<DamagedTerminalRecord>(&record)) {
        settleDamagedRecord(till, *damaged);
        return TenderOutcome::FieldReset;
    }
    const TerminalCharge& charge = std::get<TerminalCharge>(record);
    switch (charge.state) {
        case TerminalCallState::Asked:
            return settleAskedCharge(till, step, charge);
        case TerminalCallState::Approved:
            return settleApprovedCharge(till, step, charge);
        case TerminalCallState::RefundAsked:
            if (charge.kind == cards::emv_kind::kRefund) {
                settleAskedVoucherRefund(till, charge);
            } else {
                settleAskedRefund(till, charge);
            }
            return TenderOutcome::FieldReset;
        case TerminalCallState::Refunded:
            if (charge.kind == cards::emv_kind::kRefund) {
                settleRefundedVoucher(till, charge);
                return TenderOutcome::FieldReset;
            }
            if (removeTerminalRecordTelling(
                    till, charge, "Veloitus on jo hyvitetty: älä hyvitä sitä uudelleen."_w))
                return std::nullopt;
            return TenderOutcome::FieldReset;
    }
    return TenderOutcome::FieldReset;
}

// Whether the data folder takes changes, found before the terminal is asked: the terminal's
// print events and the voucher need it, and a charge made when they cannot write is a charge the
// till cannot keep. The cashier has seen the cause and chosen Cancel when it does not.
bool dataFolderWritable(core::Till& till) {
    try {
        core::WriteModeScope probe(till);
        probe.commit();
        return true;
    } catch (const core::WriteDeclined&) {
        return false;
    } catch (const platform::FileError& error) {
        tellTerminalTrouble(till,
                            std::string(error.what()) +
                                ".\r\nTietokansioon ei voi nyt tallentaa, joten maksupäätteeltä ei "
                                "pyydetty mitään. Korttia ei veloitettu."_w);
        return false;
    }
}

}  // namespace

TenderOutcome payByEmvTerminal(core::Till& till, TenderStep& step) {
    SaleState& sale = till.sale;
    sale.emvCardReference.clear();
    sale.emvResultCode.clear();
    sale.emvAmountCents = 0;
    sale.emvRefundReceiptText.reset();
    const core::PaymentFrameKind frame = sale.payment.frame;
    if (sale.inMoneyMovement() && frame == core::PaymentFrameKind::CashDeposit) {
        core::showMessage(till, core::Message::noCardForCashDeposit);
        return TenderOutcome::FieldReset;
    }
    const Currency amount = step.partAmount == Currency{} ? step.exactTotal : step.partAmount;
    const std::optional<int32_t> cents = terminalCents(amount);
    // Nothing to charge is never asked of the terminal, nor is a record made of it.
    if (cents == 0) {
        till.boxes.show(
            "Maksettava summa on 0.00, joten maksupäätteeltä ei pyydetä mitään. "
            "Maksa tosite käteisellä."_w,
            ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return TenderOutcome::FieldReset;
    }
    if (const std::optional<TenderOutcome> settled = settleEarlierCall(till, step)) return *settled;
    if (!cents) {
        till.boxes.show("Summa on liian suuri maksupäätteelle."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return TenderOutcome::FieldReset;
    }
    int16_t kind = !sale.inMoneyMovement() || frame == core::PaymentFrameKind::CardPayment
                       ? cards::emv_kind::kPurchase
                       : cards::emv_kind::kCashMovement;
    if (amount < Currency{}) kind = cards::emv_kind::kRefund;
    const core::Message refusal = amount > Currency{} ? core::Message::terminalPaymentFailed
                                                      : core::Message::terminalCardRefundFailed;
    if (!dataFolderWritable(till)) return TenderOutcome::FieldReset;
    TerminalCharge charge =
        newTerminalCall(till, TerminalCallState::Asked, *cents, kind, "", step.exactTotal);
    if (!recordCallBeforeAsking(till, charge,
                                "Maksupäätteen tapahtumaa ei voitu kirjata kassalle, joten "
                                "maksupäätteeltä ei pyydetty mitään. Korttia ei veloitettu."_w)) {
        return TenderOutcome::FieldReset;
    }
    std::string unrecorded;
    const auto keep = [&](const cards::EmvApproval& approval) {
        TerminalCharge approved = charge;
        approved.state = TerminalCallState::Approved;
        approved.reference = approval.cardReference;
        approved.resultText = approval.resultText;
        approved.receiptText = approval.receiptText;
        approved.time = till.clock.now();
        try {
            recordTerminalCharge(till, approved);
        } catch (const platform::FileError& error) {
            unrecorded = error.what();
        }
        charge = std::move(approved);
    };
    if (!cards::runEmvPayment(till, kind, *cents, refusal, keep).approved) {
        removeTerminalRecordTelling(
            till, charge,
            "Maksupääte ei hyväksynyt veloitusta; seuraava maksu maksupäätteellä kysyy "
            "siitä: vastaa Ei."_w);
        return TenderOutcome::FieldReset;
    }
    if (!unrecorded.empty()) {
        // The money has moved; the voucher is stored with it now, and should that fail too the
        // record still standing as asked makes the next payment on the terminal ask about it.
        tellTerminalTrouble(till,
                            unrecorded + ".\r\nMaksupääte hyväksyi veloituksen ("_w +
                                describeTerminalCharge(charge) +
                                "), mutta sitä ei voitu kirjata kassalle. Tosite tallennetaan nyt "
                                "tällä veloituksella."_w);
    }
    return closeWithTerminalPayment(till, step, charge);
}

void lowerCardPartRestByTerminal(core::Till& till, Currency paidByCard) {
    const Currency rest = amountValue(till.sale.cardPartPaymentRest);
    if (rest == Currency{}) return;
    std::string text = core::formatTwoDecimals(rest - paidByCard);
    // "#.00": no zero before the point.
    const std::size_t zero = text.starts_with("-") ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    till.sale.cardPartPaymentRest = text;
}

}  // namespace sale
