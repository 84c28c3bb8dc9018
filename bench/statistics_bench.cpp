// The aggregated statistics over a selection of 1,000,000 sale lines: sales by product group (500
// groups, one product lookup a line) and by product (20,000 products), each timed beside one
// plain read of the journal that decodes every record and of the 20,000 products both look up
// (their index entries and records read one at a time). Each report should cost at most four such
// reads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/product_data_set.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "reports/engine/aggregated_statistics.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run.h"
#include "reports/engine/report_text.h"
#include "reports/log_selection_record.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kLines = 1'000'000;
constexpr int kProducts = 20'000;
constexpr int kGroups = 500;

void writeDataSet(TestTill& t) {
    std::vector<core::KeyRecord> groups;
    std::string keys;
    for (int g = 1; g <= kGroups; ++g) {
        core::KeyRecord& k = groups.emplace_back();
        k.recordNumber = g;
        k.key = "RRyhmä " + std::to_string(g);
        keys += bytesOf(k);
    }
    std::sort(groups.begin(), groups.end(),
              [](const core::KeyRecord& a, const core::KeyRecord& b) { return a.key < b.key; });
    std::string sortedKeys;
    for (const auto& k : groups) sortedKeys += bytesOf(k);
    writeBytes(t.folder->file("DALMO.005"), keys);
    writeBytes(t.folder->file("DALMO.006"), sortedKeys);

    bench::writeProducts(t, kProducts, kGroups);

    std::string journal;
    std::string selection;
    journal.reserve(static_cast<std::size_t>(kLines) * core::LogRecord::kSize);
    for (int i = 0; i < kLines; ++i) {
        core::LogRecord r;
        r.setType(core::LogRecordType::SaleLine);
        r.voucherNumber = std::to_string(100'000 + i / 4);
        r.eventTime = 45000 + 0.9 * i / kLines;
        r.itemCode = bench::numbered("P%010d", static_cast<int32_t>((i * 7919LL) % kProducts));
        r.amount2 = platform::Currency::fromRaw(12'500 + i % 1000);
        r.amount3 = platform::Currency::fromUnits(1 + i % 3);
        r.amount5 = platform::Currency::fromRaw(6'000 + i % 500);
        r.attribute = 24;
        journal += bytesOf(r);
        selection += bytesOf(reports::LogSelectionRecord{i + 1});
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMOTAP.TMP"), selection);
    core::manageDataFiles(*t, 0);
}

// The report body as the report run starts it: the work lines, the report text open and the
// selection in its slot.
double runStatistics(TestTill& t, int16_t number) {
    const auto start = bench::Clock::now();
    bench::openReportBody(t, number);
    auto& run = t->reportEngine.run;
    run.noPercentText = "   @.@";
    run.firstPeriodSelections = kLines;
    reports::engine::runAggregatedStatistics(*t);
    reports::engine::closeReportText(*t);
    return bench::msSince(start);
}

void BM_StatisticsOfAMillionLines(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    writeDataSet(t);
    double groupsMs = 0;
    double productsMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        groupsMs += runStatistics(t, 19);
        productsMs += runStatistics(t, 15);
        plainMs += bench::readJournalPlainly(t, kLines) + bench::readProductsPlainly(t, kProducts);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["groups_19_ms"] = groupsMs / runs;
    state.counters["products_15_ms"] = productsMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["ratio_19"] = groupsMs / plainMs;
    state.counters["ratio_15"] = productsMs / plainMs;
}
BENCHMARK(BM_StatisticsOfAMillionLines)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
