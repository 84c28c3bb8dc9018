#pragma once
// The print dispatcher of the receipt printer: dispatchPrintList sends one on-screen list to the
// printer.
//
// STAND-IN until the print dispatcher is built: dispatchPrintList records the kind in
// Till::dispatchedPrintLists and runs printReceiptBuffer (devices/receipt_printing.h) on the
// print buffer as it stands, with no document code; it copies no list into the buffer yet.
// Callers use the kinds they will keep, so the dispatcher can come in behind this declaration
// unchanged.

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

}  // namespace devices
