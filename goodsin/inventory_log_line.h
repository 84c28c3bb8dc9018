#pragma once
// The inventory correction record "I" of the journal: a product's stock counted and valued anew,
// with the change of its stock value. Each one carries a number of its own from the inventory
// voucher series (3); the goods receipt numbers its lines within the goods-receipt voucher.

#include <cstdint>

#include "core/log_record.h"
#include "platform/currency.h"
#include "products/product_record.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

inline constexpr int16_t kInventoryVoucherSeries = 3;

// The record of `before` (the product as stored before the correction) counted at
// `countedStock` and valued at `valuationPrice`: amount1 the change of the stock value, amount2
// the valuation price, amount3 the counted stock, amount4 and amount5 the stock and average
// price before it, chained after the product's last record. It belongs to no party and names no
// document: the key, the document text, the account event and the two chain links stay empty.
// Stamped with the bracket's time and the acting seller; `voucherNumber` is the series-3 number
// taken for it.
core::LogRecord makeInventoryLogRecord(const core::Till& till,
                                       const products::ProductRecord& before,
                                       platform::Currency countedStock,
                                       platform::Currency valuationPrice, int32_t voucherNumber,
                                       int32_t lineNumber);

// The next number of the inventory voucher series, taken for one "I" record; needs the bracket.
int32_t takeInventoryVoucherNumber(core::Till& till);

}  // namespace goodsin
