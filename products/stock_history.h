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

// Walks the chain of `product` back from its lastLogRecord and stops at the first record before
// `until`. Price changes "V" keep no stock and are passed. With no event from `until` on the
// product's current stock stands. A link that does not lead back, or one that `readRecord`
// cannot read, is a damaged chain and gives 0 and 0 rather than a loop or another product's
// figures. `lastRead` receives every record read, so it ends holding the last one;
// `readRecord(number, into)` fills `into` only when it returns true.
template <class ReadRecord>
StockPosition stockBeforeIn(const ReadRecord& readRecord, const ProductRecord& product,
                            double until, core::LogRecord& lastRead) {
    StockPosition position{product.stockQuantity, product.averagePrice};
    int32_t link = product.lastLogRecord;
    while (link > 0) {
        if (!readRecord(link, lastRead)) return {};
        if (lastRead.eventTime < until) break;
        const int32_t next = lastRead.productChainLink;
        if (next >= link) return {};
        if (lastRead.type() != core::LogRecordType::ItemChanged) {
            position = {lastRead.amount4, lastRead.amount5};
        }
        link = next;
    }
    return position;
}

// The walk over the journal file `journal` (DALMO.004), a read per record.
StockPosition stockBefore(const platform::File& journal, const ProductRecord& product, double until,
                          core::LogRecord& lastRead);

// Journal record n (from 1); nothing when the journal holds no record n.
using JournalRecordSource = std::function<std::optional<core::LogRecord>(int32_t)>;
// The same over records read through `journal`, for a pass that keeps the journal's records at
// hand.
StockPosition stockBefore(const JournalRecordSource& journal, const ProductRecord& product,
                          double until, core::LogRecord& lastRead);

}  // namespace products
