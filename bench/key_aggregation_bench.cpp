// The stock values by supplier (27: two stock walks a product) and the valued movements by
// product (120: a row for every product) over 100,000 products and a year of 1,000,000 sale
// lines, each product's lines chained through the year, timed beside one plain read that decodes
// the item index, the item file and the journal. Each report should cost at most four such reads,
// and stay under a second.

#include <benchmark/benchmark.h>

#include "bench/product_data_set.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::TestTill;

void BM_StockValuesAndMovementsOfAYear(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    bench::writeStockYear(t);
    double stockMs = 0;
    double movementMs = 0;
    double plainMs = 0;
    int64_t stockLines = 0;
    int64_t movementLines = 0;
    for (auto _ : state) {
        stockMs += bench::runStockReport(t, 27, stockLines);
        movementMs += bench::runStockReport(t, 120, movementLines);
        plainMs += bench::readProductsPlainly(t, bench::kStockProducts) +
                   bench::readJournalPlainly(t, bench::kYearLines);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["stock_27_ms"] = stockMs / runs;
    state.counters["movements_120_ms"] = movementMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["ratio_27"] = stockMs / plainMs;
    state.counters["ratio_120"] = movementMs / plainMs;
    state.counters["lines_27"] = static_cast<double>(stockLines);
    state.counters["lines_120"] = static_cast<double>(movementLines);
}
BENCHMARK(BM_StockValuesAndMovementsOfAYear)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
