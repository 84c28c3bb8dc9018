#pragma once
// A payment the card terminal approved for a voucher that is not stored yet. The money has left
// the customer's card at the approval, so the charge is kept on disk from that moment until the
// voucher that takes it is stored (in the same write bracket) or the charge is refunded through
// the terminal: a voucher that cannot be stored, or a till that dies, neither loses the charge
// nor lets the cashier charge the card a second time for it, and the day close names a charge
// still open.
//
// The file DALMO.<till>V of the data folder ("V" for veloitus), beside the till's lock file and
// day marker, holds one charge as text lines "name=value" and, after an empty line, the
// terminal's receipt text. It appears whole or not at all.

#include <cstdint>
#include <optional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace sale {

struct TerminalCharge {
    // The number the voucher was to receive, as the cashier finds it on the receipt.
    std::string voucher;
    std::string reference;
    // The amount in whole cents, always above 0, and the transaction kind (cards::emv_kind).
    int32_t cents = 0;
    int16_t kind = 0;
    // The terminal's result text ("C1" or another code) and its receipt text.
    std::string resultText;
    std::string receiptText;
    // When the terminal approved it, a day number.
    double time = 0;

    bool operator==(const TerminalCharge&) const = default;
};

std::string terminalChargePath(const core::Till& till);

// Keeps the charge on disk, flushed. Throws platform::FileError.
void recordTerminalCharge(core::Till& till, const TerminalCharge& charge);
// The till's open charge; nothing when there is none or the file is not a whole record.
std::optional<TerminalCharge> openTerminalCharge(const core::Till& till);
// Inside the bracket of the voucher that takes the charge: the record goes at its commit.
void closeTerminalChargeWithVoucher(core::Till& till);
// After the terminal refunded the charge. Throws platform::FileError when the record stays.
void closeRefundedTerminalCharge(const core::Till& till);

// "12.32 euroa, viite R123, tosite 000045, 14.03.2024 klo 12.30" for the boxes that name it.
std::string describeTerminalCharge(const TerminalCharge& charge);

}  // namespace sale
