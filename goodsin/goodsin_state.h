#pragma once
// The run-wide values of the goods receipt: what has been posted on the voucher in hand, which the
// voucher's print reads and resets.
//
// So far only the values themselves; the posting that counts them comes with the goods receipt.

#include <cstdint>

#include "platform/currency.h"

namespace goodsin {

struct GoodsInState {
    // Lines posted since the voucher was last printed (0: nothing to print).
    int32_t goodsReceiptLineCount = 0;
    // The voucher's value, handed to the purchase-ledger companion.
    platform::Currency goodsReceiptValue;
    // Running total of the voucher's inventory part, and of the product window's inventory
    // receipt.
    platform::Currency inventoryVoucherTotal;
    // The memo record the latest readSupplierMemo found (0: none, the next write adds one).
    int32_t supplierMemoRecordNumber = 0;
};

}  // namespace goodsin
