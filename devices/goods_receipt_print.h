#pragma once
// The print that closes a goods-receipt voucher: the purchase voucher number, the inventory part
// and the voucher on the receipt printer, and the hand-over of the purchase to the
// purchase-ledger companion osto.exe.

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Nothing when no line was posted since the last print. Otherwise, in one bracket: the purchase
// voucher series advanced, the supplier field's tag emptied, the inventory part cfost.ostlistb
// printed as "IT" (when it has lines) and the voucher cfost.ostlista as "KT" for a cash
// purchase ("KÄTEI" in the current payment term, customers/payment_terms.h), else as "OT" and also
// on the sheet printer in A4 mode with "Ostokirjaukset" ticked. Then, when osto.exe is installed
// beside the program and the voucher has a value, the companion gets the supplier name, the value
// and the payment term, separated by TABs; the main window stays hidden and the windows keep
// running until the companion has ended. A file failing before the bracket's commit leaves the
// voucher open and unprinted, told so; one failing after it is told as the print stored.
void printGoodsReceiptVoucher(core::Till& till);

}  // namespace devices
