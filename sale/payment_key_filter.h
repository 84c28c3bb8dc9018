#pragma once
// What may be typed into the payment frame's two fields, the paid field Annettu(0) and the total
// Annettu(2): the KeyPress filter they share. The first rule that matches decides:
//   - Backspace, "." and Delete pass; Enter, Esc and "+" are swallowed (their KeyDown acts);
//   - ";" and "*" start a magnetic track: swallowed, and in the paid field, when it is empty or
//     a part payment is marked, the payment's code becomes the magnetic track (9);
//   - "," becomes "."; "-" only in an empty field when the amount to pay is negative (money back)
//     or after an order code "TI";
//   - "/" marks a part payment in the paid field (PaymentInProgress::partAmountEntry): "/" first
//     of all means the whole amount by card with no floor limit (SaleState::floorLimitOverride
//     -1), "/" after an amount keeps that amount as the card's part; one marker only. After "TI"
//     it is text;
//   - "=" of a track becomes a blank and hides the rest of the track (silver on silver);
//   - "E" starts the EMV terminal when Emv_Sys.Dat is in the data folder and the field does not
//     begin with a letter: an empty field becomes "/E", "E" after a part amount and "/" is typed;
//     either way Enter is sent to the window, which runs the tender step;
//   - the total takes digits while it stays within ten times the control record's maxSaleTotal
//     and nothing else; the paid field takes 19 characters (a typed card number) unless a track
//     is read or a part payment is marked, letters upper-cased.

namespace core {
struct Till;
}  // namespace core

namespace sale {

// The indexes of the Annettu control array.
inline constexpr int kPaidField = 0;
inline constexpr int kTotalField = 2;

void filterPaymentKey(core::Till& till, int index, int& keyAscii);

}  // namespace sale
