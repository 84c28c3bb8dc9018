#pragma once
// Enter (or Down) on an empty product code ends the line entry:
//   - a voucher with product lines: the total goes to the customer display, the responsible
//     seller is asked when "Myyjäkysely" of section "Asiakas" is not "Ei", and the payment frame
//     opens with the paid field focused;
//   - a voucher of text lines only: the cashier is asked whether to empty it;
//   - before any line, without a customer: with "PanoNosto" "On" (the default) the choice of a
//     cash withdrawal or deposit (cdrah), whose amount the payment frame then asks;
//   - before any line, with a customer whose sales account is open ("Reskontra" "On", the
//     default, and a balance of a cent or more either way): the account's statement on the
//     receipt and the payment frame "Myyntitili" with the debt as the amount to pay.
// A selected line of the voucher is let go first, and the receipt view comes back to its end.
//
// Emptying the voucher (here, and Delete on an empty code) closes the sale uncommitted and starts
// a new one with an empty receipt.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

void endLineEntry(core::Till& till);
// Asks "Haluatko tyhjätä tositteen" under the title given (No preselected); Yes empties it.
void askToEmptyVoucher(core::Till& till, const std::string& title);
// Closes the sale uncommitted and starts a new one with an empty receipt.
void emptyVoucher(core::Till& till, SaleWindow& w);
// The sale total to the customer display, the responsible seller when asked for, and the payment
// frame open with the total to pay and the paid field focused.
void askPayment(core::Till& till, SaleWindow& w);

}  // namespace sale
