// Every report family over a busy shop's year (1,000,000 sale lines of 100,000 products, about
// 104 MB of journal, product_data_set.h), and the journal selection pass that comes before them,
// each timed beside plain reads of the same journal that decode every record, in the same run:
// on a busy machine one read alone varies by half, so each run divides by the median of several.
// The ratios are medians of the runs; a report may take at most ten such reads, the
// selection pass one and a half, the stock value pass of the reprint at most two. A ratio over
// its limit fails the benchmark, naming it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/appended_journal.h"
#include "bench/product_data_set.h"
#include "reports/engine/report_dispatch.h"
#include "reports/log_selection.h"
#include "reports/reports_state.h"
#include "reports/stock_value_pass.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::TestTill;

constexpr double kMostReportReads = 10;
constexpr double kMostSelectionReads = 1.5;
constexpr double kMostStockValueReads = 2;
constexpr double kStockYearLastDay = 45'364;
constexpr int kPlainReads = 5;

// One report of each family that reads the journal, and the heaviest of the families with many.
// The inventory journals (4, 126) and the invoice postings (79, 80) select counts and closing
// records, of which a year of sale lines holds none: over every sale line selected they would
// list what their selection never hands them.
constexpr int16_t kFamilyReports[] = {1,  2,  3,  5,  7,  25, 27, 30,  32,  47,  61, 63,
                                      70, 77, 78, 88, 92, 93, 96, 120, 124, 142, 144};

struct Timed {
    std::string label;
    double limit = 0;
    std::vector<double> ratios;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double runReport(TestTill& t, int16_t number) {
    const reports::engine::ReportFamily family = reports::engine::reportFamily(number);
    if (family == reports::engine::ReportFamily::listing ||
        family == reports::engine::ReportFamily::settlementReprint) {
        return bench::runListingBody(t, number);
    }
    int64_t lines = 0;
    return bench::runStockReport(t, number, lines);
}

// The median of several decoding reads of the year's journal.
double plainReadMs(TestTill& t) {
    std::vector<double> reads;
    for (int i = 0; i < kPlainReads; ++i)
        reads.push_back(bench::readJournalPlainly(t, bench::kYearLines));
    return median(reads);
}

// The selection of the sale lines of report 1 over the year, as the report window starts it.
double runSelection(TestTill& t) {
    t->reports.reportSelectionKey =
        "001"
        "00000000"
        "00000100";
    const auto start = bench::Clock::now();
    int16_t detailMode = 0;
    benchmark::DoNotOptimize(
        reports::buildLogSelection(*t, reports::SelectionSetting::report, 0, detailMode));
    return bench::msSince(start);
}

// The reprint's stock values of every product as the year's last day ended.
double runStockValues(TestTill& t) {
    const auto start = bench::Clock::now();
    benchmark::DoNotOptimize(
        reports::addStockValues(*t, bench::kStockProducts, kStockYearLastDay, false));
    return bench::msSince(start);
}

// A row for each report of `numbers`, then the stock values of the reprint.
std::vector<Timed> reportsAndStockValues(std::span<const int16_t> numbers) {
    std::vector<Timed> timed;
    for (const int16_t number : numbers)
        timed.push_back({"report_" + std::to_string(number), kMostReportReads, {}});
    timed.push_back({"stock_values_058", kMostStockValueReads, {}});
    return timed;
}

// One run of each of those, its ratio to `plainMs` added to its row; the index of the row after.
std::size_t timeReportsAndStockValues(TestTill& t, std::span<const int16_t> numbers,
                                      std::vector<Timed>& timed, double plainMs) {
    std::size_t at = 0;
    for (const int16_t number : numbers)
        timed[at++].ratios.push_back(runReport(t, number) / plainMs);
    timed[at++].ratios.push_back(runStockValues(t) / plainMs);
    return at;
}

void BM_EveryReportFamilyOverAYear(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    bench::writeStockYear(t);
    std::vector<Timed> timed = reportsAndStockValues(kFamilyReports);
    timed.push_back({"selection", kMostSelectionReads, {}});
    for (auto _ : state) {
        const double plainMs = plainReadMs(t);
        const std::size_t at = timeReportsAndStockValues(t, kFamilyReports, timed, plainMs);
        // Last: the selection makes the selection file the reports read anew.
        timed[at].ratios.push_back(runSelection(t) / plainMs);
        std::cout << "plain read " << plainMs << " ms\n";
    }
    // Highest first, each beside its limit.
    std::vector<std::pair<double, const Timed*>> ranked;
    for (const Timed& each : timed) ranked.emplace_back(median(each.ratios), &each);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a > b; });
    std::string over;
    for (const auto& [ratio, each] : ranked) {
        std::cout << each->label << ": " << ratio << " decoding reads (at most " << each->limit
                  << ")\n";
        state.counters["ratio_" + each->label] = ratio;
        if (ratio > each->limit) over += " " + each->label;
    }
    if (!over.empty()) state.SkipWithError(("over its limit:" + over).c_str());
}
BENCHMARK(BM_EveryReportFamilyOverAYear)->Iterations(3)->Unit(benchmark::kMillisecond);

// The reports whose passes read journal records by number (a listing's lines, the key totals'
// stock walks and lines, the stock values' walks) on the journal as one long write leaves it and,
// with argument 1, as the tills leave it, appended a record at a time: how a journal was written
// decides what reading it where its pages lie costs. Each beside plain reads of the same journal.
constexpr int16_t kReportsReadingByNumber[] = {1, 93, 120};

void BM_ReportsOverEitherKindOfJournal(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    bench::writeStockYear(t);
    if (state.range(0) == 1) bench::appendJournalRecordByRecord(t);
    std::vector<Timed> timed = reportsAndStockValues(kReportsReadingByNumber);
    for (auto _ : state) {
        const double plainMs = plainReadMs(t);
        timeReportsAndStockValues(t, kReportsReadingByNumber, timed, plainMs);
        std::cout << "plain read " << plainMs << " ms\n";
    }
    std::string over;
    for (const Timed& each : timed) {
        const double ratio = median(each.ratios);
        std::cout << (state.range(0) == 1 ? "appended journal, " : "journal in one go, ")
                  << each.label << ": " << ratio << " decoding reads\n";
        state.counters["ratio_" + each.label] = ratio;
        if (ratio > each.limit) over += " " + each.label;
    }
    if (!over.empty()) state.SkipWithError(("over its limit:" + over).c_str());
}
BENCHMARK(BM_ReportsOverEitherKindOfJournal)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
