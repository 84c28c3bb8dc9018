#pragma once
// A product's stock as it stood before a moment, read back from its journal chain: each sale,
// goods-in and inventory record keeps the stock and average purchase price as they were before
// the event, so the oldest event from the moment on tells what the stock was then.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/log_record.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "products/product_record.h"

namespace products {

struct StockPosition {
    platform::Currency quantity;
    platform::Currency averagePrice;
};

// Walks the chain of `product` back from its lastLogRecord in `journal` (DALMO.004) and stops at
// the first record before `until`. Price changes "V" keep no stock and are passed. With no event
// from `until` on the product's current stock stands. A link that does not lead back, or one that
// leaves the journal, is a damaged chain and gives 0 and 0 rather than a loop or another
// product's figures. `lastRead` receives every record read, so it ends holding the last one.
StockPosition stockBefore(const platform::File& journal, const ProductRecord& product, double until,
                          core::LogRecord& lastRead);

// Journal record n (from 1); nothing when the journal holds no record n.
using JournalRecordSource = std::function<std::optional<core::LogRecord>(int32_t)>;
// The same over records read through `journal`, for a pass that keeps the journal's records at
// hand.
StockPosition stockBefore(const JournalRecordSource& journal, const ProductRecord& product,
                          double until, core::LogRecord& lastRead);

}  // namespace products
