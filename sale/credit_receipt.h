#pragma once
// The credit receipt: after-sale option 4 of a voucher just committed (neither an offer nor an
// order) cancels it by an equal voucher with every amount negated, committed under a new number
// (the receipt composer's kind 12, which reaches it through core/credit_receipt_service.h).
//
// A voucher paid on the EMV terminal is refunded there first; a refused refund (message 161)
// leaves everything as it was. Then the receipt list is cut back to its sale part with the amounts
// of the sale lines negated (a money movement: back to the rule under its heading, and one blank
// line), the sale in memory and the payment frame are negated, the closing texts composed again
// with a signature line, and the credit voucher committed and printed; an invoice gets its credit
// invoice. Option 4 is then spent and message 51 confirms.
//
// A commit that stores nothing puts the receipt lists, the sale and the frame back as the
// committed voucher left them and keeps option 4, so that the cashier may try again; a terminal
// refund already made is said so, and the retry does not refund the card a second time.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace sale {

void composeCreditReceipt(core::Till& till);

// One line of the on-screen receipt with its amounts negated: an amount line ("*T" at its end)
// gets the negated quantity of columns 2-9 in columns 1-9 ("0.####", right-aligned) and the
// negated amount of columns 28-37 in columns 28-37 (width 10); a discount line ("*A") the negated
// amount of columns 26-37 in columns 26-37 (width 12). Any other line is returned as it is.
std::string negatedReceiptLine(const std::string& line);

}  // namespace sale
