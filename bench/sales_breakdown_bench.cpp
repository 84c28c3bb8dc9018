// The day close's breakdown by product class over a day of 200,000 sale lines of 5,000 products,
// timed beside the same product lookups and aggregation adds made directly from memory: reading
// the selection and the journal and posting the classes should cost at most half as much again.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/product_data_set.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "dayclose/account_table.h"
#include "dayclose/sales_breakdown.h"
#include "products/product_record.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_run.h"
#include "reports/log_selection_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

// The day sells each product 40 times (200,000 / 5,000), and each class holds 100 products.
constexpr int kLines = 200'000;
constexpr int kProducts = 5'000;
constexpr int kClasses = 50;

// Writes the day's files and returns the same sale lines in journal order, so the direct side of
// the benchmark works on the very records the breakdown reads from disk.
std::vector<core::LogRecord> makeDay(TestTill& t) {
    std::string keys;
    for (int c = 1; c <= kClasses; ++c) {
        core::KeyRecord k;
        k.recordNumber = c;
        k.key = "SLuokka " + std::to_string(c);
        keys += bytesOf(k);
    }
    writeBytes(t.folder->file("DALMO.005"), keys);
    std::string items;
    std::string index;
    for (int i = 0; i < kProducts; ++i) {
        products::ProductRecord p;
        p.code = bench::numbered("641%010d", i);
        // Classes are dealt in turn and refer to the key records by number from 1: product 0 gets
        // class 1, product 49 class 50, product 50 class 1 again.
        p.classKeyRecord = 1 + i % kClasses;
        items += bytesOf(p);
        core::IndexEntryRecord e;
        e.key = p.code.view();
        // Record numbers count from 1, so item i is record i + 1. Zero padding to ten digits makes
        // text order equal number order, so the index is written already sorted by key.
        e.recordNumber = i + 1;
        index += bytesOf(e);
    }
    writeBytes(t.folder->file("DALMO.002"), items);
    writeBytes(t.folder->file("DALMO.001"), index);
    std::vector<core::LogRecord> lines;
    std::string journal;
    std::string selection;
    for (int i = 0; i < kLines; ++i) {
        core::LogRecord r;
        r.setType(core::LogRecordType::SaleLine);
        r.voucherNumber = std::to_string(100'000 + i / 4);
        r.eventTime = 45000 + 0.9 * i / kLines;
        r.itemCode = bench::numbered("641%010d", (i * 7919) % kProducts);
        r.amount2 = platform::Currency::fromRaw(12'500 + i % 1000);
        r.amount3 = platform::Currency::fromUnits(1 + i % 3);
        r.attribute = 24;
        lines.push_back(r);
        journal += bytesOf(r);
        selection += bytesOf(reports::LogSelectionRecord{i + 1});
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMOTAP.TMP"), selection);
    core::manageDataFiles(*t, 0);
    return lines;
}

void BM_ClassBreakdownOfADay(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TestTill t("01");
    t->currentModule = 'A';
    const auto lines = makeDay(t);
    double breakdownSeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Clearing is part of the breakdown's measured time. The middle clock reading ends that
        // interval and starts the direct one, so both sides run back to back in each iteration.
        dayclose::clearAccountTotals(*t);
        benchmark::DoNotOptimize(
            dayclose::postSalesBreakdown(*t, dayclose::BreakdownKind::productClass));
        const auto middle = Clock::now();
        bench::aggregateClassesDirectly(t, lines);
        const auto end = Clock::now();
        breakdownSeconds += std::chrono::duration<double>(middle - start).count();
        directSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["breakdown_ms"] = breakdownSeconds / runs * 1000;
    state.counters["direct_calls_ms"] = directSeconds / runs * 1000;
    // The ratio divides the two sums, so the number of runs cancels out.
    state.counters["ratio"] = breakdownSeconds / directSeconds;
}
BENCHMARK(BM_ClassBreakdownOfADay)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
