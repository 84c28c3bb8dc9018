#pragma once
// The card texts of the closing part of the receipt, written after the closing part has emptied
// the slip list cfmyy.myylistc: for a card typed or read from the magnetic track (payment codes
// "0" and "9") the slip that the customer signs with the card lines of the receipt; for a card
// taken on a manual imprint ("7", "8") the note that the card payment has a voucher of its own;
// for the EMV terminal ("10") the terminal's receipt text merged into the receipt. Each ends with
// "MAKSETTU    KORTILLA" on the customer display.
//
// The receipt shows the card only by its last five digits; the full number line goes to the slip
// that stays with the shop. Both carry the card archive reference, which the card payment record
// of DALMO.013 takes from the tag of the receipt picture myykuitti.

#include <string>
#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// The payment summary, the slip and the card lines, and the archive reference into the tag of
// myykuitti. Nothing in a run without the sale window.
void composeCardSlip(core::Till& till);
// A blank line and " Korttimaksusta on annettu oma tosite" on the receipt.
void composeImprintNote(core::Till& till);
// A blank line and the terminal's receipt text kuitti.txt of the work folder, line by line
// reshaped to the receipt's width; the file is deleted afterwards. A missing or unreadable file
// merges nothing.
void mergeTerminalReceipt(core::Till& till);

// "MAKSETTU    KORTILLA" from the left of the display's upper line, sent: the end of every card
// branch of the payment.
void showPaidByCardOnDisplay(core::Till& till);

// The card archive reference of the payment being closed: the date of the transaction time as
// YYMMDD, the till id and the number the voucher will receive at its commit, six digits (1 after
// 999999).
std::string cardArchiveReference(core::Till& till);
// One line of the terminal's receipt text as the receipt prints it.
std::string terminalReceiptLine(std::string_view line);

}  // namespace devices
