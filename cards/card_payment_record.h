#pragma once
// The card payment record of DALMO.013, written by the voucher commit for a card typed or read
// from the magnetic stripe, inside the commit's write bracket once the voucher number has
// advanced. It holds the usage chosen in the payment frame, the card number of the slip, the
// card amount, the authorisation code and the archive reference that the receipt printed.

namespace core {
struct Till;
}  // namespace core

namespace cards {

// Nothing with card settlement off. A refund with an authorisation code is authorised again
// first. A failure to open or write DALMO.013 is thrown (platform::FileError), so that the
// commit takes the voucher back whole.
void writeCardPaymentRecord(core::Till& till);

}  // namespace cards
