#pragma once
// The run-wide values of the goods receipt: what has been posted on the voucher in hand, which the
// voucher's print reads and resets. The posting of a line counts them (goods_receipt_posting.h);
// the first posting after a print starts them again, but for the inventory total, which the print
// and the product window's inventory receipt keep.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "goodsin/receipt_line.h"
#include "platform/currency.h"

namespace goodsin {

struct GoodsInState {
    // Lines posted since the voucher was last printed (0: nothing to print).
    int32_t goodsReceiptLineCount = 0;
    // The purchase voucher number of the voucher in hand, taken from its series with the
    // voucher's first posted line, so that no other till's voucher and no later voucher of this
    // till can have it; its lines and its print keep it. 0 between vouchers.
    int32_t purchaseVoucherNumber = 0;
    // The voucher's value with VAT, handed to the purchase-ledger companion.
    platform::Currency goodsReceiptValue;
    // The voucher's net purchases, and in the pick-up notice variant the goods at their sales
    // prices.
    platform::Currency goodsReceiptTotal;
    platform::Currency pickupNoticeTotal;
    // Inventory records ("I") written on the voucher in hand.
    int32_t inventoryLineCount = 0;
    // The booking of the order row chosen for the line in hand ("<still open>/<order id>", "0/"
    // and the id when the delivery is final), as the quantity field decided it: the posting of
    // the line writes it into the supplier's order book; a new line forgets it. Empty: none.
    std::string pendingOrderBooking;
    // The line in hand, as its steps leave it for the posting (receipt_line.h).
    ReceiptLine line;
    // A line of the supplier in hand has been posted since the voucher was last printed: the
    // voucher stays open (the supplier is kept and the found-item display adds to its lines).
    bool supplierLinePosted = false;
    // The memo record the latest readSupplierMemo found (0: none, the next write adds one).
    int32_t supplierMemoRecordNumber = 0;
    // The suppliers (key record numbers) whose order book was found missing while a
    // MissingOrderBooksKept lives (order_books.h); none outside it.
    std::optional<std::set<int32_t>> missingOrderBooks;
};

}  // namespace goodsin
