#pragma once
// The refund of a stored voucher's terminal payment, made for its credit voucher. The refund is
// recorded as asked (a transaction of the refund kind) before the terminal is asked and as
// refunded once it answers, in the till's terminal record (sale/terminal_charge.h); the credit
// voucher's commit closes it. A refund left without its credit voucher (a till that died between, a
// disk that failed at a step) is never asked again unknowingly: the start and the day close name
// it, and cancelling the voucher again, or the next payment on the terminal, has the cashier say
// from the terminal's receipt whether the card was refunded. Cancelling then goes on: the credit
// voucher is made without a second refund when it was, and the refund asked when it was not.

#include <cstdint>
#include <optional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace sale {

// The terminal's receipt text of the refund of `cents` paid under `reference` for the voucher
// last stored (the one made already, when this voucher's refund was left without its credit
// voucher); nothing when no refund was made (refused, more than the voucher's card payment in the
// journal, the record could not be kept, or what became of a refund left is not known: the
// cashier has been told).
std::optional<std::string> refundStoredTerminalPayment(core::Till& till, int32_t cents,
                                                       const std::string& reference);

}  // namespace sale
