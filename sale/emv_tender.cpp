#include "sale/emv_tender.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "cards/emv_terminal.h"
#include "core/amount_format.h"
#include "core/messages.h"
#include "core/number_series.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/card_tender.h"
#include "sale/field_value.h"
#include "sale/sale_window.h"
#include "sale/terminal_charge.h"
#include "ui/message_box.h"

namespace sale {

using platform::Currency;
using namespace platform::literals;

namespace {

constexpr int16_t kMessageTerminalInCashDeposit = 150;
constexpr int16_t kMessageTerminalRefusedPayment = 160;
constexpr int16_t kMessageTerminalRefusedRefund = 162;
constexpr std::size_t kVoucherDigits = 6;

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

// The charge is on the card but could not be kept on disk: it is refunded at once rather than
// left to be forgotten; what the terminal answers is told.
void refundUnrecordedCharge(core::Till& till, const TerminalCharge& charge,
                            const std::string& failure) {
    const bool refunded = charge.kind != cards::emv_kind::kRefund &&
                          cards::runEmvRefund(till, charge.cents, charge.reference);
    till.boxes.show(
        failure + ".\r\nMaksupäätteen veloitusta ("_w + describeTerminalCharge(charge) +
            ") ei voitu kirjata kassalle. "_w +
            (refunded ? "Veloitus on hyvitetty kortille maksupäätteellä."_w
                      : "Hyvitä veloitus asiakkaalle, ennen kuin maksu otetaan uudelleen."_w),
        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

// A charge the terminal approved for a voucher that was not stored: the cashier takes it into
// this voucher or has the terminal refund it; the card is never charged again while it is open.
TenderOutcome settleOpenCharge(core::Till& till, TenderStep& step, const TerminalCharge& charge) {
    const bool refundable = charge.kind != cards::emv_kind::kRefund;
    std::string prompt =
        "Maksupääte on jo hyväksynyt tapahtuman, jota ei tallennettu tositteelle: "_w +
        describeTerminalCharge(charge) + ".\r\nKyllä: tallenna tosite tällä tapahtumalla."_w;
    if (refundable) prompt += "\r\nEi: hyvitä veloitus kortille maksupäätteellä."_w;
    prompt += "\r\nPeruuta: palaa maksuun.";
    const int answer =
        till.boxes.show(prompt, (refundable ? ui::kYesNoCancel : ui::kOkCancel) + ui::kIconQuestion,
                        "Maksupääte"_w);
    if (answer == ui::kAnswerYes || answer == ui::kAnswerOk) {
        const Currency charged = charge.kind == cards::emv_kind::kRefund
                                     ? -amountOfCents(charge.cents)
                                     : amountOfCents(charge.cents);
        // A voucher whose total changed since takes the charge as a part of its payment.
        if (charged != step.exactTotal) step.partAmount = charged;
        cards::keepTerminalReceipt(till, charge.receiptText);
        return closeWithTerminalPayment(till, step, charge);
    }
    if (answer == ui::kAnswerNo && cards::runEmvRefund(till, charge.cents, charge.reference)) {
        try {
            closeRefundedTerminalCharge(till);
        } catch (const platform::FileError& error) {
            till.boxes.show(std::string(error.what()) +
                                ".\r\nVeloitus on hyvitetty kortille, mutta sen kirjausta ei "
                                "voitu poistaa. Älä hyvitä sitä uudelleen."_w,
                            ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        }
    }
    return TenderOutcome::FieldReset;
}

}  // namespace

TenderOutcome payByEmvTerminal(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    SaleState& sale = till.sale;
    sale.emvCardReference.clear();
    sale.emvResultCode.clear();
    sale.emvAmountCents = 0;
    sale.emvRefundReceiptText.reset();
    const std::string frame = w.maframe.caption();
    if (sale.inMoneyMovement() && frame == "Käteispano"_w) {
        core::showMessage(till, kMessageTerminalInCashDeposit);
        return TenderOutcome::FieldReset;
    }
    if (const std::optional<TerminalCharge> open = openTerminalCharge(till)) {
        return settleOpenCharge(till, step, *open);
    }
    const Currency amount = step.partAmount == Currency{} ? step.exactTotal : step.partAmount;
    const std::optional<int32_t> cents = terminalCents(amount);
    if (!cents) {
        till.boxes.show("Summa on liian suuri maksupäätteelle."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return TenderOutcome::FieldReset;
    }
    int16_t kind = !sale.inMoneyMovement() || frame == "Korttimaksu"
                       ? cards::emv_kind::kPurchase
                       : cards::emv_kind::kCashMovement;
    if (amount < Currency{}) kind = cards::emv_kind::kRefund;
    const int16_t refusal =
        amount > Currency{} ? kMessageTerminalRefusedPayment : kMessageTerminalRefusedRefund;
    TerminalCharge charge;
    std::string unrecorded;
    const auto keep = [&](const cards::EmvApproval& approval) {
        std::string voucher = std::to_string(core::nextVoucherNumber(till));
        if (voucher.size() < kVoucherDigits)
            voucher.insert(0, kVoucherDigits - voucher.size(), '0');
        charge = {voucher,
                  approval.cardReference,
                  *cents,
                  kind,
                  approval.resultText,
                  approval.receiptText,
                  till.clock.now()};
        try {
            recordTerminalCharge(till, charge);
        } catch (const platform::FileError& error) {
            unrecorded = error.what();
        }
    };
    if (!cards::runEmvPayment(till, kind, *cents, refusal, keep).approved) {
        return TenderOutcome::FieldReset;
    }
    if (!unrecorded.empty()) {
        refundUnrecordedCharge(till, charge, unrecorded);
        return TenderOutcome::FieldReset;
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
