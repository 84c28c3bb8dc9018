#pragma once
// The posting of a goods-receipt line: the product shown in the purchase line of cfost, with its
// quantity and prices, booked into the journal, the product's stock and average price and the
// supplier's chain, and its lines appended to the purchase voucher. It runs inside the caller's
// write-mode bracket.
//
// STAND-IN until the goods-receipt posting is built: records its call ("postGoodsReceiptLine",
// the trimmed code and quantity as detail) in Till::standInCalls. A line whose stock plus quantity
// exceeds ControlRecord::maxPurchaseLineAmount is refused as the posting's first limit does
// (message 1, the focus on the quantity osto(0)). Otherwise the order row booking the quantity
// field decided (GoodsInState::pendingOrderBooking) goes to updateSupplierOrderBook with the
// supplier's key record and the net price osto(1), the line counts in
// GoodsInState::goodsReceiptLineCount, the voucher is marked open (cfost.akoodi2's tag "T"), the
// code, quantity, net price and total are emptied and the code field takes the focus; no other
// file is written and no voucher line made.

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

// true when the line was taken.
bool postGoodsReceiptLine(core::Till& till);

}  // namespace goodsin
