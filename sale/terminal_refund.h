#pragma once
// The refund of a stored voucher's terminal payment, made for its credit voucher. The refund is
// recorded as asked (a transaction of the refund kind) before the terminal is asked and as
// refunded once it answers, in the till's terminal record (sale/terminal_charge.h); the credit
// voucher's commit closes it. A till that dies between is never asked to refund again: the next
// payment on the terminal, the start and the day close name the refund whose credit voucher is
// missing.

#include <cstdint>
#include <optional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace sale {

// The terminal's receipt text of the refund of `cents` paid under `reference` for the voucher
// last stored; nothing when no refund was made (refused, more than the voucher's card payment in
// the journal, or the record could not be kept: the cashier has been told).
std::optional<std::string> refundStoredTerminalPayment(core::Till& till, int32_t cents,
                                                       const std::string& reference);

}  // namespace sale
