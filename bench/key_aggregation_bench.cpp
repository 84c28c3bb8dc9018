// The stock values by supplier (27: two stock walks a product) and the valued movements by
// product (120: a row for every product) over 100,000 products and a year of 1,000,000 sale
// lines, each product's lines chained through the year, timed beside one plain read that decodes
// the item index, the item file and the journal. Each report should cost at most four such reads,
// and stay under a second.

#include <benchmark/benchmark.h>

#include "bench/product_data_set.h"

namespace {

void BM_StockValuesAndMovementsOfAYear(benchmark::State& state) {
    bench::timeStockReportPair(state, "stock", 27, "movements", 120);
}
BENCHMARK(BM_StockValuesAndMovementsOfAYear)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
