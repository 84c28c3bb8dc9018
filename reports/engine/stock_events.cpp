#include "reports/engine/stock_events.h"

#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/day_dates.h"
#include "core/till.h"
#include "platform/currency_product.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/kept_apart.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

namespace {

using platform::Currency;

constexpr int kStockWordsColumn = 70;
constexpr int16_t kStockQuantityWidth = 9;
constexpr int16_t kStockPriceWidth = 10;
constexpr int16_t kStockValueWidth = 11;
const std::string kNoStockValue = "        ...";

struct StockMovement {
    Currency quantity;
    Currency price;
    // None for goods outside stock accounting.
    std::optional<Currency> value;
};

// The figures of a stock event by its kind; none for a kind that moves no stock.
std::optional<StockMovement> stockMovement(const core::LogRecord& line) {
    switch (line.type()) {
        case core::LogRecordType::InventoryLine:
            return StockMovement{line.amount3 - line.amount4, line.amount2 - line.amount5,
                                 line.amount1};
        case core::LogRecordType::SaleLine:
            return StockMovement{-line.amount3, line.amount5,
                                 platform::productOf(-line.amount3, line.amount5)};
        case core::LogRecordType::SaleLineOutsideStock:
            return StockMovement{-line.amount3, line.amount5, std::nullopt};
        case core::LogRecordType::GoodsIn:
            return StockMovement{line.amount3, line.amount2,
                                 platform::productOf(line.amount3, line.amount2)};
        case core::LogRecordType::GoodsInOutsideStock:
            return StockMovement{line.amount3, line.amount2, std::nullopt};
        default:
            return std::nullopt;
    }
}

// Laid straight into the report text: a year's stock events are a line each.
void appendStockEventLine(std::string& text, const core::LogRecord& line,
                          const platform::FixedString<25>& name, const StockMovement& movement,
                          core::DayDates& dates) {
    text += upperKind(line);
    text += line.voucherNumber.view();
    text += ' ';
    appendDateTimeCodeAndName(text, line, name, dates);
    appendShortestKeptApart(text, movement.quantity, kStockQuantityWidth);
    appendAmountKeptApart(text, movement.price, kStockPriceWidth);
    if (movement.value) {
        appendAmountKeptApart(text, *movement.value, kStockValueWidth);
    } else {
        text += kNoStockValue;
    }
}

}  // namespace

void runStockEvents(core::Till& till) {
    auto& engine = till.reportEngine;
    JournalProducts products(till);
    core::DayDates dates;
    Currency total;
    const bool finished = forEachSelectedLine(
        till,
        [&] {
            const core::LogRecord& line = engine.journalLogRecord;
            // Any other kind moves no stock: it is counted, never listed.
            const auto movement = stockMovement(line);
            if (!movement) return;
            products::ProductRecord& product = engine.journalProduct;
            if (!products.currentName(line.itemCode, product.name)) {
                useMissingProduct(till, line.itemCode.str());
            }
            total += movement->value.value_or(Currency{});
            composeReportLine(till, [&](std::string& text) {
                appendStockEventLine(text, line, product.name, *movement, dates);
            });
        },
        [&products](const core::LogRecord& ahead, int distance) {
            products.prefetchName(ahead, distance);
        });
    if (!finished) return;
    writeReportLine(till, engine.run.blankLine);
    writeEventClosing(till, "VARASTOTAPAHTUMIA ", selectedEntryCount(till), "VARASTON MUUTOS",
                      kStockWordsColumn, total);
}

}  // namespace reports::engine
