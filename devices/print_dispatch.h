#pragma once
// The print dispatcher of the receipt printer: dispatchPrintList sends one on-screen list to the
// printer, printReceiptBuffer prints the printer's buffer.
//
// Recording only, until the receipts subsystem is built. dispatchPrintList records the kind in
// till.devices.dispatchedPrintLists and then runs printReceiptBuffer. printReceiptBuffer already
// does what every print does to the data files (all files closed and the read set reopened, and
// inside a write-mode bracket the write set opened again, without retaking DALMO.RWL) and counts
// itself in till.devices.receiptBufferPrints, but sends nothing to a printer yet. Callers use the
// kinds they will keep, so the printing itself can come in behind these declarations unchanged.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// The lists dispatchPrintList knows (its kind argument).
namespace print_list {
inline constexpr int16_t kProductHistory = 1;  // the product window's inventory history
inline constexpr int16_t kUserLog = 4;         // the login window's user-log slip
inline constexpr int16_t kSettings = 6;
inline constexpr int16_t kCardRanges = 23;
inline constexpr int16_t kCardTerms = 24;
inline constexpr int16_t kRightsSlip = 25;  // the personnel register's rights slip, always printed
inline constexpr int16_t kCashSettlement = 31;
}  // namespace print_list

void dispatchPrintList(core::Till& till, int16_t kind);
void printReceiptBuffer(core::Till& till);

}  // namespace devices
