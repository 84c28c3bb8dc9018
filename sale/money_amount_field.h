#pragma once
// The amount field mtili of the payment frame, which lies over the total and asks the amount of
// a voucher without goods before the paid field: the payment on the customer's sales account
// ("Myyntitili", label "Lyhennys", starting with the debt), a cash withdrawal ("Käteisnosto",
// "Nostosumma") or deposit ("Käteispano", "Panosumma"), and the card part of a split payment
// ("Korttimaksu", "Osasumma", starting with the rest).
//
// Entering it: white on black, the caret at the start, the first key
// replacing the content, the paid field emptied and the mode's help line (65, 157, 161 or 168).
// Digits, "." (a comma becomes one) and "+" are typed, "-" only in a money movement, at most ten
// characters. Enter or Down with an amount goes on to the paid field, the amount becoming the
// voucher's total (the total to pay rounded to five cents); a payment above the debt is
// refused with message 14 and the debt shown again. Enter or Down with nothing ends the voucher
// without a payment (the account's statement printed first) and Up leaves the frame, asking
// first whether a card rest left by a split payment is to be booked as cash; both return to the
// product code. Esc empties the field.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

// Wires the field's handlers; the sale window's constructor calls it.
void wireMoneyAmountField(core::Till& till, SaleWindow& w);

}  // namespace sale
