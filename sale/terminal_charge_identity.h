#pragma once
// Which stored voucher carries a terminal call: the one this till stored under the call's voucher
// number, paid on the terminal with the call's amount and carrying the call's own identity, since
// the call was made. The terminal's own answer plays no part, so a charge it answered with no
// reference, blanks or a long text is found all the same; a voucher of the same number and amount
// stored otherwise (an imprinted card, cash, another call's payment) is never taken for it.

#include <optional>
#include <string>

#include "platform/currency.h"
#include "sale/terminal_call_record.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

// Whether a stored voucher may carry the call in its state: a purchase asked or approved, or a
// call of the refund kind (money back on a voucher, a stored voucher's refund for its credit
// voucher) in any state. A charge's own refund carries no voucher.
bool carriedByVoucher(const TerminalCharge& charge);

// Whether the journal holds the voucher that carries the call: a closing record (of a sale or of a
// money movement) of this till paid on the terminal (a bank or credit card's attribute) under the
// call's voucher number, its card money the call's amount with the call's sign, its card fields
// carrying the call's identity, written at or after the call's time.
bool takenByStoredVoucher(const core::Till& till, const TerminalCharge& charge);

// The card money (with its sign) of this till's voucher last stored under `voucher` as paid on
// the terminal, as its closing record holds it; nothing when the journal holds no such voucher.
std::optional<platform::Currency> storedTerminalCardMoney(const core::Till& till,
                                                          const std::string& voucher);

}  // namespace sale
