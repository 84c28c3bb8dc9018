#include "reports/stock_value_pass.h"

#include <cmath>
#include <optional>

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "products/stock_history.h"
#include "reports/engine/period_journal.h"
#include "reports/engine/report_engine_state.h"
#include "reports/pass_progress.h"
#include "reports/reports_state.h"

namespace reports {

namespace {

constexpr int16_t kProductRowsHelp = 96;  // "Tuoterivien luku "

}  // namespace

bool addStockValues(core::Till& till, int32_t productCount, double endDay, bool withProgress) {
    auto& totals = till.reportEngine.dayTotals;
    // At the end of today the stock is the current one; otherwise the state as the next day began.
    const double today = platform::wholeDay(till.clock.now());
    const double until = endDay == today ? 0 : std::round(endDay + 0.99999);
    PassProgress progress(till, withProgress, kProductRowsHelp, productCount);
    // The products many to a read; the walks back along their chains over the journal where it
    // lies, as the chains of a year's products cross the whole of it.
    core::RecordReader<products::ProductRecord> items(till.files.at(core::kItemSlot), 1,
                                                      productCount);
    std::optional<engine::PeriodJournal> journal;
    if (until > 0) {
        journal.emplace(till.files.at(core::kJournalSlot), 1, till.reportEngine.periodJournalBytes);
    }
    const auto readLine = [&journal](int32_t number, core::LogRecord& into) {
        return journal->read(number, into);
    };
    products::ProductRecord product;
    int32_t number = 0;
    while (items.next(product, number)) {
        // Persons' codes begin with code 1, empty records with code 0.
        if (static_cast<unsigned char>(product.code.view()[0]) > 1) {
            const products::StockPosition state =
                journal ? products::stockBeforeIn(readLine, product, until,
                                                  till.reports.selectionLogRecord)
                        : products::StockPosition{product.stockQuantity, product.averagePrice};
            auto& row = totals[DayTotalKind::closingStock];
            row.count += platform::Currency::fromUnits(1);
            row.amount += state.quantity * state.averagePrice;
        } else {
            totals[DayTotalKind::userEvents].count += platform::Currency::fromUnits(1);
        }
        if (!progress.step()) return false;
    }
    return true;
}

}  // namespace reports
