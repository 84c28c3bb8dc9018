#include "sale/emv_tender.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "cards/emv_terminal.h"
#include "core/amount_format.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/card_tender.h"
#include "sale/field_value.h"
#include "sale/sale_window.h"
#include "ui/message_box.h"

namespace sale {

using platform::Currency;
using namespace platform::literals;

namespace {

constexpr int16_t kMessageTerminalInCashDeposit = 150;
constexpr int16_t kMessageTerminalRefusedPayment = 160;
constexpr int16_t kMessageTerminalRefusedRefund = 162;

// |amount| in whole cents; nothing when the terminal's 32-bit amount cannot hold it.
std::optional<int32_t> terminalCents(Currency amount) {
    const int64_t cents = platform::magnitude(amount).rounded(2).raw() / (Currency::kScale / 100);
    if (cents > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(cents);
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
    const cards::EmvApproval approval = cards::runEmvPayment(till, kind, *cents, refusal);
    if (!approval.approved) return TenderOutcome::FieldReset;
    sale.emvAmountCents = *cents;
    sale.emvCardReference = approval.cardReference;
    sale.emvResultCode = approval.resultText == "C1" ? "3" : "5";
    return closeWithCardAmount(till, step, "EMV maksu");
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
