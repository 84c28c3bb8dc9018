// The first report a till runs after it starts, against the runs after it: the first finds none of
// the room that runs keep (the journal's stretch, the register's snapshot) and must make it. Run
// each report alone in a fresh process (--benchmark_filter=BM_FirstReportOfAProcess/<number>/),
// as a till meets it: the year's journal written just before, so its pages are in the system's
// cache as a busy shop's are. Processor time of the process, beside the median of plain decoding
// reads of the same journal, so a busy machine moves the ratios less than it moves the times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/product_data_set.h"
#include "reports/engine/report_dispatch.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::TestTill;

constexpr int kPlainReads = 5;
constexpr int kLaterRuns = 3;

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The processor milliseconds one run of report `number` takes.
double reportProcessorMs(TestTill& t, int16_t number) {
    const double before = bench::processorMs();
    const reports::engine::ReportFamily family = reports::engine::reportFamily(number);
    if (family == reports::engine::ReportFamily::listing) {
        bench::runListingBody(t, number);
    } else {
        int64_t lines = 0;
        bench::runStockReport(t, number, lines);
    }
    return bench::processorMs() - before;
}

double plainReadProcessorMs(TestTill& t) {
    std::vector<double> reads;
    for (int i = 0; i < kPlainReads; ++i) {
        const double before = bench::processorMs();
        bench::readJournalPlainly(t, bench::kYearLines);
        reads.push_back(bench::processorMs() - before);
    }
    return medianOf(reads);
}

void BM_FirstReportOfAProcess(benchmark::State& state) {
    const auto number = static_cast<int16_t>(state.range(0));
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    bench::writeStockYear(t);
    for (auto _ : state) {
        const double plainMs = plainReadProcessorMs(t);
        const double firstMs = reportProcessorMs(t, number);
        std::vector<double> later;
        for (int i = 0; i < kLaterRuns; ++i) later.push_back(reportProcessorMs(t, number));
        state.counters["plain_read_ms"] = plainMs;
        state.counters["first_run_reads"] = firstMs / plainMs;
        state.counters["later_run_reads"] = medianOf(later) / plainMs;
    }
}
BENCHMARK(BM_FirstReportOfAProcess)
    ->Arg(1)
    ->Arg(5)
    ->Arg(120)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
