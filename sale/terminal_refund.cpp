#include "sale/terminal_refund.h"

#include <cstdint>
#include <variant>

#include "cards/emv_terminal.h"
#include "core/amount_format.h"
#include "core/read_set_open.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/emv_terminal.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/terminal_charge.h"
#include "sale/terminal_charge_identity.h"
#include "sale/terminal_record_steps.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;

namespace {

// Whether the record is a refund of this payment (its amount and the terminal's reference of it)
// left without its credit voucher: a refund asked whose answer was not kept, or one the terminal
// made. The number it holds is the credit voucher's to come, which other tills may have moved.
bool ownRefundLeft(const TerminalCharge& call, int32_t cents, const std::string& reference) {
    return call.kind == cards::emv_kind::kRefund && call.cents == cents &&
           call.reference == reference &&
           (call.state == TerminalCallState::RefundAsked ||
            call.state == TerminalCallState::Refunded);
}

// What became of this voucher's own refund whose answer the record lacks, as the cashier reads
// it from the terminal's last receipt.
enum class RefundFound { Refunded, NotRefunded, Undecided };

RefundFound askWhatTheRefundDid(core::Till& till, TerminalCharge& refund) {
    const int answer = till.boxes.show(
        unansweredCallText(refund) +
            " Katso maksupäätteen viimeisestä kuitista, hyvittikö se maksun.\r\nKyllä: maksu "
            "hyvitettiin; hyvitystosite tallennetaan nyt hyvittämättä korttia uudelleen.\r\nEi: "
            "maksua ei hyvitetty; hyvitys pyydetään nyt maksupäätteeltä.\r\nPeruuta: palaa "
            "tositteeseen."_w,
        ui::kYesNoCancel + ui::kIconQuestion, "Maksupääte"_w);
    if (answer == ui::kAnswerYes) {
        // Kept as refunded when the disk takes it; the credit voucher's commit takes the record
        // in either state.
        moveTerminalRecord(till, refund, TerminalCallState::Refunded,
                           "Maksu on hyvitetty kortille; älä hyvitä sitä uudelleen."_w);
        return RefundFound::Refunded;
    }
    if (answer == ui::kAnswerNo &&
        removeTerminalRecordTelling(till, refund,
                                    "Hyvitystä ei pyydetty. Kysymys toistuu, kun tosite "
                                    "peruutetaan uudelleen."_w)) {
        return RefundFound::NotRefunded;
    }
    return RefundFound::Undecided;
}

}  // namespace

std::optional<std::string> refundStoredTerminalPayment(core::Till& till, int32_t cents,
                                                       const std::string& reference) {
    const TerminalRecord standing = readTerminalRecord(till);
    if (const auto* left = std::get_if<TerminalCharge>(&standing);
        left != nullptr && ownRefundLeft(*left, cents, reference)) {
        // This voucher's own refund, left by a run or a step cut short: once what the terminal did
        // is known the credit voucher is made, the card refunded once.
        TerminalCharge refund = *left;
        if (refund.state == TerminalCallState::Refunded) return refund.receiptText;
        switch (askWhatTheRefundDid(till, refund)) {
            case RefundFound::Refunded:
                return refund.receiptText;
            case RefundFound::Undecided:
                return std::nullopt;
            case RefundFound::NotRefunded:
                break;
        }
    } else if (!std::holds_alternative<NoTerminalRecord>(standing)) {
        // One record at a time: an earlier call still open is settled first, on the payment road.
        tellTerminalTrouble(
            till,
            "Maksupäätteen edellinen tapahtuma on selvittämättä, joten hyvitystä ei "
            "pyydetty. Kun seuraavan kerran maksat maksupäätteellä, kassa kysyy "
            "siitä; hyvitä tosite sen jälkeen."_w);
        return std::nullopt;
    }
    if (cents <= 0) {
        tellTerminalTrouble(till,
                            "Tositteen maksupäätemaksun summa puuttuu, joten hyvitystä ei "
                            "pyydetty."_w);
        return std::nullopt;
    }
    // Never more than the voucher's card payment as the journal holds it, whatever is in memory.
    std::optional<platform::Currency> paid;
    {
        const core::ReadSetOpen readable(till);
        paid = storedTerminalCardMoney(till, till.sale.storedVoucher);
    }
    const platform::Currency asked =
        platform::Currency::fromRaw(int64_t{cents} * (platform::Currency::kScale / 100));
    if (!paid || asked > platform::magnitude(*paid)) {
        tellTerminalTrouble(
            till, "Hyvitettävä summa ("_w + core::formatTwoDecimals(asked) +
                      " euroa) on suurempi kuin tositteen "_w + till.sale.storedVoucher +
                      " maksupäätemaksu päiväkirjassa ("_w +
                      (paid ? core::formatTwoDecimals(platform::magnitude(*paid)) + " euroa"
                            : "ei löydy"_w) +
                      "), joten hyvitystä ei pyydetty. Korttia ei hyvitetty."_w);
        return std::nullopt;
    }
    TerminalCharge refund =
        newTerminalCall(till, TerminalCallState::RefundAsked, cents, cards::emv_kind::kRefund,
                        reference, till.sale.payment.exactTotal);
    if (!recordCallBeforeAsking(till, refund,
                                "Maksupäätteen hyvitystä ei voitu kirjata kassalle, joten sitä ei "
                                "pyydetty. Korttia ei hyvitetty."_w)) {
        return std::nullopt;
    }
    if (!cards::runEmvRefund(till, cents, reference)) {
        removeTerminalRecordTelling(till, refund,
                                    "Maksupääte ei hyvittänyt maksua; kun kassa seuraavan "
                                    "kerran kysyy siitä, vastaa Ei."_w);
        return std::nullopt;
    }
    std::string receipt = cards::emvTerminal(till).get(platform::EmvMember::ReceiptText);
    refund.receiptText = receipt;
    moveTerminalRecord(till, refund, TerminalCallState::Refunded,
                       "Maksu on hyvitetty kortille; älä hyvitä sitä uudelleen."_w);
    return receipt;
}

}  // namespace sale
