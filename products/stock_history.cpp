#include "products/stock_history.h"

#include "core/file_table.h"

namespace products {

StockPosition stockBefore(const platform::File& journal, const ProductRecord& product, double until,
                          core::LogRecord& lastRead) {
    return stockBefore(
        [&journal](int32_t n) { return core::readRecord<core::LogRecord>(journal, n); }, product,
        until, lastRead);
}

StockPosition stockBefore(const JournalRecordSource& journal, const ProductRecord& product,
                          double until, core::LogRecord& lastRead) {
    StockPosition position{product.stockQuantity, product.averagePrice};
    int32_t link = product.lastLogRecord;
    while (link > 0) {
        const auto record = journal(link);
        if (!record) return {};
        lastRead = *record;
        if (record->eventTime < until) break;
        const int32_t next = record->productChainLink;
        if (next >= link) return {};
        if (record->type() != core::LogRecordType::ItemChanged) {
            position = {record->amount4, record->amount5};
        }
        link = next;
    }
    return position;
}

}  // namespace products
