#pragma once
// Two small texts of the sale receipt that the sale writes as it goes: the voucher number line of
// the slip printed ahead of the receipt (kind 22 of the receipt texts) and the running subtotal
// under the sale lines of the on-screen receipt (kind 23).

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Adds " Tositeno " with the till, the number the voucher will receive at its commit and the
// voucher's date and time to cfmyy.myylistc. The number series is only read, so the data files
// must be open.
void composeVoucherNumberLine(core::Till& till);

// Prints the rule, " Välisumma " with the sale total and four blank lines at the print position of
// the picture cfmyy.myykuitti, then moves the position back up over the blank lines, so that the
// next text printed there overwrites them.
void composeSubtotalText(core::Till& till);

}  // namespace devices
