/*
 * Turns the product in the engine's buffer into what it was at an earlier time.
 * loadProductForLogRecord fills the buffer from the current journal line; the name and stock
 * functions then change single fields of the product already there, so a product must be loaded
 * first. The findStockAsOfDate overloads differ only in where journal records are read from and
 * share walkStockTo.
 */
#include "reports/engine/product_history.h"

#include <optional>
#include <string>

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/till.h"
#include "products/product_versions.h"
#include "products/stock_history.h"
#include "reports/engine/period_journal.h"
#include "reports/engine/report_engine_state.h"
#include "ui/message_box.h"

namespace reports::engine {

namespace {

// The last moment of a day, as every date limit of the reports takes it.
constexpr double kEndOfDay = 0.99999;

std::optional<products::ProductRecord> currentProduct(core::Till& till, std::string_view code) {
    core::IndexEntryRecord entry;
    const int32_t recordNumber = core::searchItemIndex(till, code, entry);
    // A record number below 1 means that the index has no such code. An indexed code can still end
    // without a product, when its record cannot be read.
    if (recordNumber < 1) return std::nullopt;
    return core::readRecord<products::ProductRecord>(till.files.at(core::kItemSlot), recordNumber);
}

}  // namespace

void useMissingProduct(core::Till& till, const std::string& code) {
    useMissingProduct(till, code, till.reportEngine.journalProduct);
}

void useMissingProduct(core::Till& till, const std::string& code,
                       products::ProductRecord& product) {
    auto& engine = till.reportEngine;
    product = products::ProductRecord{};
    product.code = code;
    // insert() reports true only for a code not yet in the set, so repeated lines with the same
    // missing code open no further box.
    if (engine.missingItemCodesShown.insert(code).second) {
        till.boxes.show(code, ui::kOkOnly, "");
    }
}

void loadProductForLogRecord(core::Till& till) {
    auto& engine = till.reportEngine;
    const core::LogRecord& line = engine.journalLogRecord;
    const std::string code = line.itemCode.str();
    const auto product = currentProduct(till, code);
    if (!product) {
        useMissingProduct(till, code);
        return;
    }
    // The current version goes in first and stays when the line is too old or the lookup is off;
    // otherwise the version of the line's time replaces it.
    engine.journalProduct = *product;
    if (line.eventTime < kHistoryStartDay || engine.historyLookupOff == 1) return;
    engine.journalProduct = products::productVersionAt(till, *product, line.eventTime);
}

void findProductNameAsOfDate(core::Till& till, int32_t day) {
    if (day < kHistoryStartDay) return;
    auto& product = till.reportEngine.journalProduct;
    // The search starts from the product in the buffer and follows its version links, so the
    // buffer should hold the current version, not an older one.
    product.name = products::productVersionOn(till, product, day).name;
}

namespace {

// The walk `stockBefore(product, until, lastRead)` from an empty walk record.
template <class Walk>
void walkStockTo(core::Till& till, int32_t day, const Walk& stockBefore) {
    auto& engine = till.reportEngine;
    products::ProductRecord& product = engine.journalProduct;
    engine.journalLogRecord = core::LogRecord{};
    // The emptied record gets only the head of this product's chain as its link. A product without
    // journal records has 0 there.
    engine.journalLogRecord.productChainLink = product.lastLogRecord;
    // The limit for day 45001 is 45001.99999, so an event in roughly the last 0.86 seconds of the
    // day counts as after it.
    const products::StockPosition stock =
        stockBefore(product, day + kEndOfDay, engine.journalLogRecord);
    // The result overwrites the stock the walk starts from. Load the product again before asking
    // for another day, since a walk that meets no later event gives back the figures already in
    // the buffer.
    product.stockQuantity = stock.quantity;
    product.averagePrice = stock.averagePrice;
}

}  // namespace

void findStockAsOfDate(core::Till& till, int32_t day) {
    const platform::File& journal = till.files.at(core::kJournalSlot);
    walkStockTo(till, day,
                [&journal](const products::ProductRecord& product, double until,
                           core::LogRecord& lastRead) {
                    return products::stockBefore(journal, product, until, lastRead);
                });
}

void findStockAsOfDate(core::Till& till, int32_t day, const PeriodJournal& journal) {
    // Fits the period journal's read() to the record reader that stockBeforeIn takes. The journal
    // is held by reference, which is enough because the walk ends before this function returns.
    const auto readRecord = [&journal](int32_t number, core::LogRecord& into) {
        return journal.read(number, into);
    };
    walkStockTo(till, day,
                [&readRecord](const products::ProductRecord& product, double until,
                              core::LogRecord& lastRead) {
                    return products::stockBeforeIn(readRecord, product, until, lastRead);
                });
}

void findStockAsOfDate(core::Till& till, int32_t day,
                       const products::JournalRecordSource& journal) {
    walkStockTo(till, day,
                [&journal](const products::ProductRecord& product, double until,
                           core::LogRecord& lastRead) {
                    return products::stockBefore(journal, product, until, lastRead);
                });
}

}  // namespace reports::engine
