#pragma once
// The card texts of the closing part of the receipt, written after the closing part has emptied
// the slip list cfmyy.myylistc: for a card typed or read from the magnetic track (payment codes
// "0" and "9") the slip that the customer signs with the card lines of the receipt; for a card
// taken on a manual imprint ("7", "8") the note that the card payment has a voucher of its own;
// for the EMV terminal ("10") the terminal's receipt text merged into the receipt.
//
// STAND-INS until the card texts are built: each records its call ("composeCardSlip",
// "composeImprintNote", "mergeTerminalReceipt") in Till::standInCalls and writes no line.

namespace core {
struct Till;
}  // namespace core

namespace devices {

void composeCardSlip(core::Till& till);
void composeImprintNote(core::Till& till);
void mergeTerminalReceipt(core::Till& till);

}  // namespace devices
