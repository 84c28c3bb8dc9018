/*
 * Gives the walk of stockBeforeIn its two sources of journal records: the journal file, or a
 * function of the caller's. Both adapters fill `into` only when a record was found, so after a
 * failed read `lastRead` still holds the record before it.
 */
#include "products/stock_history.h"

#include "core/file_table.h"

namespace products {

StockPosition stockBefore(const platform::File& journal, const ProductRecord& product, double until,
                          core::LogRecord& lastRead) {
    const auto readFromFile = [&journal](int32_t number, core::LogRecord& into) {
        const auto record = core::readRecord<core::LogRecord>(journal, number);
        // False ends the walk with 0 and 0, the figures of a damaged chain.
        if (!record) return false;
        into = *record;
        return true;
    };
    return stockBeforeIn(readFromFile, product, until, lastRead);
}

StockPosition stockBefore(const JournalRecordSource& journal, const ProductRecord& product,
                          double until, core::LogRecord& lastRead) {
    const auto readFromSource = [&journal](int32_t number, core::LogRecord& into) {
        const auto record = journal(number);
        if (!record) return false;
        into = *record;
        return true;
    };
    return stockBeforeIn(readFromSource, product, until, lastRead);
}

}  // namespace products
