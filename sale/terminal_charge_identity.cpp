/*
 * Looks up a terminal call, or the card money of a voucher number, in the journal by walking its
 * committed records from the newest to the oldest. Both searches give their "not found" answer
 * when the journal slot is closed, so the caller must have it open for the answer to mean
 * anything. The search for a call matches its identity and stops at its time; the one by voucher
 * number has no time bound and settles on the newest closing record.
 */
#include "sale/terminal_charge_identity.h"

#include <optional>

#include "cards/emv_terminal.h"
#include "core/journal.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/currency.h"
#include "sale/payment_codes.h"

namespace sale {

bool carriedByVoucher(const TerminalCharge& charge) {
    return charge.kind == cards::emv_kind::kRefund || charge.state == TerminalCallState::Asked ||
           charge.state == TerminalCallState::Approved;
}

bool takenByStoredVoucher(const core::Till& till, const TerminalCharge& charge) {
    if (!till.files.isOpen(core::kJournalSlot)) return false;
    const bool moneyBack = charge.kind == cards::emv_kind::kRefund;
    // The sign goes in before the comparison: a refund of 1250 cents is looked for as -12.50, a
    // purchase as 12.50. Widening to 64 bits before the multiplication keeps a large amount from
    // overflowing.
    const platform::Currency cardMoney = platform::Currency::fromRaw(
        (moneyBack ? -1 : 1) * int64_t{charge.cents} * (platform::Currency::kScale / 100));
    const platform::File& journal = till.files.at(core::kJournalSlot);
    // The journal's times never fall: the search ends at the first record older than the call.
    for (int32_t n = core::committedLogRecordCount(till); n >= 1; --n) {
        const std::optional<core::LogRecord> record = core::readRecord<core::LogRecord>(journal, n);
        // A record of the same time as the call is still examined. An unreadable one ends the
        // search, whereas storedTerminalCardMoney steps over it.
        if (!record || record->eventTime < charge.time) return false;
        // A money movement (a cash withdrawal, a card payment alone) closes as a movement.
        const bool closing = record->type() == core::LogRecordType::VoucherClose ||
                             record->type() == core::LogRecordType::MoneyMovement;
        if (closing && record->tillId == till.storeRecord.tillId &&
            record->voucherNumber.view() == charge.voucher &&
            record->documentText.view() == charge.callId &&
            (record->attribute == codeNumber(PaymentCode::BankCardImprint) ||
             record->attribute == codeNumber(PaymentCode::CreditCardImprint)) &&
            record->amount5 == cardMoney) {
            return true;
        }
    }
    return false;
}

std::optional<platform::Currency> storedTerminalCardMoney(const core::Till& till,
                                                          const std::string& voucher) {
    if (!till.files.isOpen(core::kJournalSlot)) return std::nullopt;
    const platform::File& journal = till.files.at(core::kJournalSlot);
    for (int32_t n = core::committedLogRecordCount(till); n >= 1; --n) {
        const std::optional<core::LogRecord> record = core::readRecord<core::LogRecord>(journal, n);
        if (!record) continue;
        const bool closing = record->type() == core::LogRecordType::VoucherClose ||
                             record->type() == core::LogRecordType::MoneyMovement;
        if (!closing || record->tillId != till.storeRecord.tillId ||
            record->voucherNumber.view() != voucher) {
            continue;
        }
        // The newest closing record under the number decides alone: if it was not paid by card, an
        // older one is not consulted.
        if (record->attribute != codeNumber(PaymentCode::BankCardImprint) &&
            record->attribute != codeNumber(PaymentCode::CreditCardImprint))
            return std::nullopt;
        return record->amount5;
    }
    return std::nullopt;
}

}  // namespace sale
