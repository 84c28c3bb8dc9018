// The journal selection pass over a busy shop's year (1,000,000 sale lines of 100,000 products,
// product_data_set.h), no limits, sale lines selected, and the stock value pass of the reprint
// over its 100,000 products, each run divided by the median of several plain reads of the same
// journal that only decode each record, in the same run. The selection should cost at most one
// and a half such reads, the stock values at most two.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/appended_journal.h"
#include "bench/product_data_set.h"
#include "core/record_files.h"
#include "reports/log_selection.h"
#include "reports/reports_state.h"
#include "reports/stock_value_pass.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::TestTill;

constexpr int kPlainReads = 5;
constexpr double kYearLastDay = 45'364;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What a part took, and what it cost without the waits for a core on a shared machine.
struct Cost {
    double wallMs = 0;
    double processorMs = 0;
};

template <class Part>
Cost costOf(Part part) {
    const auto start = bench::Clock::now();
    const double processorStart = bench::processorMs();
    part();
    return {bench::msSince(start), bench::processorMs() - processorStart};
}

// The ratios of each run to the median plain read of that run, by the clock and by the processor.
struct Ratios {
    std::vector<double> wall;
    std::vector<double> processor;

    void add(const Cost& cost, const Cost& read) {
        wall.push_back(cost.wallMs / read.wallMs);
        processor.push_back(cost.processorMs / read.processorMs);
    }
    void report(benchmark::State& state, const std::string& label) const {
        state.counters["ratio_" + label] = median(wall);
        state.counters["cpu_ratio_" + label] = median(processor);
    }
};

Cost medianPlainRead(TestTill& t) {
    std::vector<double> wall;
    std::vector<double> processor;
    for (int i = 0; i < kPlainReads; ++i) {
        const Cost read = costOf([&t] { bench::readJournalPlainly(t, bench::kYearLines); });
        wall.push_back(read.wallMs);
        processor.push_back(read.processorMs);
    }
    return {median(wall), median(processor)};
}

// Argument 1: the journal appended a record at a time.
void BM_SelectionAndStockValuesOverABusyYear(benchmark::State& state) {
    TestTill t("01");
    bench::writeStockYear(t);
    if (state.range(0) == 1) bench::appendJournalRecordByRecord(t);
    t->reports.reportSelectionKey =
        "001"
        "00000000"
        "00000100";
    Ratios selection;
    Ratios stockValues;
    Ratios bracket;
    for (auto _ : state) {
        const Cost read = medianPlainRead(t);
        // The pass opens with one write-mode bracket, whose flush of the data files costs what
        // the disk makes it cost; timed apart, it shows what the reading itself costs.
        bracket.add(costOf([&t] {
                        core::enterWriteMode(*t);
                        core::leaveWriteMode(*t);
                    }),
                    read);
        selection.add(costOf([&t] {
                          int16_t detailMode = 0;
                          benchmark::DoNotOptimize(reports::buildLogSelection(
                              *t, reports::SelectionSetting::report, 0, detailMode));
                      }),
                      read);
        stockValues.add(costOf([&t] {
                            benchmark::DoNotOptimize(reports::addStockValues(
                                *t, bench::kStockProducts, kYearLastDay, false));
                        }),
                        read);
        state.counters["plain_read_ms"] = read.wallMs;
    }
    selection.report(state, "selection");
    stockValues.report(state, "stock_values");
    bracket.report(state, "bracket");
}
BENCHMARK(BM_SelectionAndStockValuesOverABusyYear)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace
