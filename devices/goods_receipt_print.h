#pragma once
// The print that closes a goods-receipt voucher: the purchase voucher number, the inventory part
// and the voucher on the receipt printer, and the hand-over of the purchase to the
// purchase-ledger companion osto.exe.

#include "devices/owed_goods_receipt.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

class GoodsReceiptView;

// What the voucher's print takes from the goods receipt window now: its inventory part, its
// voucher and whether the payment term makes it a cash purchase.
GoodsReceiptPrint goodsReceiptPrintOf(core::Till& till, GoodsReceiptView& receipt);
// Whether the print puts anything on paper with the settings now: a receipt printer, or the sheet
// printer in A4 mode, and a ticked box for a document that has lines.
bool goodsReceiptPrintsAnything(const core::Till& till, const GoodsReceiptPrint& print);
// The print itself, inside the caller's bracket: the inventory part as "IT" (when it has lines),
// then the voucher as "KT" for a cash purchase, else as "OT" and also on the sheet printer in A4
// mode with "Ostokirjaukset" ticked.
void printGoodsReceiptDocuments(core::Till& till, const GoodsReceiptPrint& print);

// Nothing when no line was posted since the last print. Otherwise, in one bracket: the purchase
// voucher series advanced, the supplier field's tag emptied, the inventory part cfost.ostlistb
// and the voucher cfost.ostlista printed by printGoodsReceiptDocuments (a cash purchase has
// "KÄTEI" in the current payment term, customers/payment_terms.h), and the mark of the print owed
// since the lines were stored removed (devices/owed_goods_receipt.h). Then, when osto.exe is
// installed beside the program and the voucher has a value, the companion gets the supplier name,
// the value and the payment term, separated by TABs; the main window stays hidden and the windows
// keep running until the companion has ended. A file failing before the bracket's commit leaves the
// voucher open and unprinted, told so; one failing after it is told as the print stored.
void printGoodsReceiptVoucher(core::Till& till);

}  // namespace devices
