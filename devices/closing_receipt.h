#pragma once
// The closing part of the sale receipt (kind 3 of the receipt texts), written once the tender step
// has settled the voucher's payment code: the payment lines by the code, the VAT summary with the
// margin-scheme note, the receipt end text and the identification line " Y=", which carries the
// number the voucher will receive at its commit. The values come from the sale window's payment
// frame (SaleReceiptView), where the tender step and the card procedures leave them: the payment
// code, the total to pay and the card amount as the payment step settled them, the amount typed in
// the paid field Annettu(0), and the result line.
//
// The voucher number on the identification line is read, not taken, outside the writer lock: the
// commit gives the voucher that number unless another till commits in between.

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Empties the slip list cfmyy.myylistc, adds the closing part to the receipt list
// cfmyy.myylista and shows the receipt's end on screen. Reads the data files (the voucher number
// series, the customer's address).
void composeClosingReceipt(core::Till& till);

// The lines that split a card payment against the total to pay: " Maksettu kortilla   ", and
// " Maksettu käteisellä " with the rest or " Annettu takaisin    " with the change when the two
// differ.
void addCardPaymentSummary(core::Till& till);

}  // namespace devices
