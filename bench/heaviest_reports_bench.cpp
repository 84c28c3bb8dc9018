// The heaviest reports of the catalogue over a year of 1,000,000 sale lines of 100,000 products
// (the stock year of product_data_set.h), each run on its own and timed beside one plain read of
// the journal that decodes every record: the stock movements by product (120), the cash journal
// (32), the sale lines (1), the stock turnover (88), the stock values by product (30), the
// product groups by VAT rate (96) and the sales by price (124). Each should take under half a
// second. Beside the time each took, the processor time it used: on a shared machine the first
// also holds the waits for a core.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/product_data_set.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_text.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::TestTill;

double runReportOfTheYear(TestTill& t, int16_t number) {
    const reports::engine::ReportFamily family = reports::engine::reportFamily(number);
    if (family != reports::engine::ReportFamily::listing) {
        int64_t lines = 0;
        return bench::runStockReport(t, number, lines);
    }
    return bench::runListingBody(t, number);
}

void BM_HeaviestReportsOfAYear(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    bench::writeStockYear(t);
    constexpr int16_t kNumbers[] = {120, 32, 1, 88, 30, 96, 124};
    double ms[std::size(kNumbers)] = {};
    double cpuMs[std::size(kNumbers)] = {};
    double plainMs = 0;
    for (auto _ : state) {
        for (std::size_t n = 0; n < std::size(kNumbers); ++n) {
            const double start = bench::processorMs();
            ms[n] += runReportOfTheYear(t, kNumbers[n]);
            cpuMs[n] += bench::processorMs() - start;
        }
        plainMs += bench::readJournalPlainly(t, bench::kYearLines);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_read_ms"] = plainMs / runs;
    for (std::size_t n = 0; n < std::size(kNumbers); ++n) {
        const std::string number = std::to_string(kNumbers[n]);
        state.counters["report_" + number + "_ms"] = ms[n] / runs;
        state.counters["cpu_" + number + "_ms"] = cpuMs[n] / runs;
        state.counters["ratio_" + number] = ms[n] / plainMs;
    }
}
BENCHMARK(BM_HeaviestReportsOfAYear)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
