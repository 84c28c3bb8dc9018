// The aggregation work files: 200,000 journal lines added under keys arriving in random order and
// read back in key order, once under 20,000 keys and once under 200. Many keys should cost at most
// six times what few keys cost: the lines and their adds are the same, but 20,000 keys are sorted
// for the read-back and written out as as many records, and their records (megabytes) do not stay
// in the processor's caches as 200 do (kilobytes), so that nearly every add waits for memory, the
// longer the more other programs share those caches.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/currency.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::TestTill;

constexpr int kLines = 200'000;

// Adds every line and reads every key back; returns the seconds taken.
double aggregate(TestTill& t, int keyCount) {
    std::mt19937 random(static_cast<unsigned>(keyCount));
    std::vector<std::string> keys;
    for (int i = 0; i < keyCount; ++i) {
        keys.push_back(std::to_string(1'000'000'000'000LL + random() % 9'000'000'000'000LL));
    }
    const auto start = std::chrono::steady_clock::now();
    reports::engine::resetReportRun(*t);
    reports::engine::openAggregateFiles(*t);
    auto& line = t->reportEngine.journalLogRecord;
    line.setType(core::LogRecordType::SaleLine);
    line.attribute = 24;
    for (int i = 0; i < kLines; ++i) {
        line.voucherNumber = std::to_string(100'000 + i / 4);
        line.amount2 = platform::Currency::fromRaw(12'500 + i % 1000);
        line.amount3 = platform::Currency::fromUnits(1 + i % 3);
        reports::engine::addToAggregate(*t, keys[random() % keys.size()], 1, {});
    }
    int64_t rows = 0;
    for (int32_t position = 1; reports::engine::readAggregateEntry(*t, position); ++position) {
        rows += t->reportEngine.currentAggregate.rowCount;
    }
    benchmark::DoNotOptimize(rows);
    reports::engine::closeAggregateFiles(*t);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AggregationManyKeysAgainstFew(benchmark::State& state) {
    TestTill t("01");
    double manySeconds = 0;
    double fewSeconds = 0;
    for (auto _ : state) {
        manySeconds += aggregate(t, 20'000);
        fewSeconds += aggregate(t, 200);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["keys_20000_ms"] = manySeconds / runs * 1000;
    state.counters["keys_200_ms"] = fewSeconds / runs * 1000;
    state.counters["ratio"] = manySeconds / fewSeconds;
}
BENCHMARK(BM_AggregationManyKeysAgainstFew)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
