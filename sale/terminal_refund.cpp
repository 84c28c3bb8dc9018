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

namespace sale {

using namespace platform::literals;

std::optional<std::string> refundStoredTerminalPayment(core::Till& till, int32_t cents,
                                                       const std::string& reference) {
    // One record at a time: an earlier call still open is settled first, on the payment road.
    if (!std::holds_alternative<NoTerminalRecord>(readTerminalRecord(till))) {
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
                                    "Maksupääte ei hyvittänyt maksua; seuraava maksu "
                                    "maksupäätteellä kysyy siitä: vastaa Ei."_w);
        return std::nullopt;
    }
    std::string receipt = cards::emvTerminal(till).get(platform::EmvMember::ReceiptText);
    refund.receiptText = receipt;
    moveTerminalRecord(till, refund, TerminalCallState::Refunded,
                       "Maksu on hyvitetty kortille; älä hyvitä sitä uudelleen."_w);
    return receipt;
}

}  // namespace sale
