// The day close's cash settlement of a day of 2,000 records standing at the end of a journal of
// 200,000, timed beside the same day on a journal that holds only it (same registers): what the
// day costs should not grow with the journal before it, at most half as much again.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/product_data_set.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till_marker.h"
#include "dayclose/cash_settlement.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using platform::Currency;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int32_t kJournal = 200'000;
constexpr int32_t kDay = 2'000;
constexpr int kProducts = 2'000;
constexpr double kLastDay = 45'000;

std::string productCode(int32_t i) {
    return bench::numbered("641%010d", i);
}

// Record i of a run of `count` records over the days up to `lastDay`: sales of both tills with
// their closing records, and a session event of the other till now and then.
core::LogRecord journalRecord(int32_t i, int32_t count, double firstDay, double lastDay) {
    core::LogRecord r;
    r.eventTime = firstDay + (lastDay + 0.99 - firstDay) * i / count;
    r.storeId = "01";
    r.tillId = i % 5 == 0 ? "02" : "01";
    r.userCode = "ABC";
    if (i % 100 == 0) {
        r.setType(i % 200 == 0 ? core::LogRecordType::SystemOpened
                               : core::LogRecordType::SystemClosed);
    } else if (i % 4 == 3) {
        r.setType(core::LogRecordType::VoucherClose);
        r.amount2 = r.amount4 = Currency::fromUnits(30);
        r.attribute = static_cast<int16_t>(i % 3 == 0 ? 7 : 1);
        r.amount5 = r.attribute == 7 ? r.amount4 : Currency();
    } else {
        r.setType(core::LogRecordType::SaleLine);
        r.itemCode = productCode(i % kProducts);
        r.amount2 = Currency::fromUnits(10);
        r.amount3 = Currency::fromUnits(1);
        r.amount5 = Currency::fromUnits(4);
        r.attribute = 24;
    }
    return r;
}

// A data set whose journal ends with the day; the marker names the record before it, the till's
// log-out at the close of the day before.
void makeDataSet(TestTill& t, int32_t before) {
    testing_support::RegisterDataSet data;
    data.person("ABC", "ANNA AHO");
    for (int i = 0; i < kProducts; ++i) {
        auto& product = data.product(productCode(i), "TUOTE");
        product.stockQuantity = Currency::fromUnits(100);
        product.averagePrice = Currency::fromUnits(4);
    }
    data.write(t.folder->path());
    std::string journal;
    for (int32_t i = 0; i + 1 < before; ++i) {
        journal += bytesOf(journalRecord(i, before, kLastDay - 365, kLastDay - 1));
    }
    // The day before closed as every day closes: the till's log-out, which the marker names.
    if (before > 0) {
        core::LogRecord close;
        close.setType(core::LogRecordType::SystemClosed);
        close.eventTime = kLastDay - 1 + 0.99;
        close.storeId = "01";
        close.tillId = "01";
        close.userCode = "ABC";
        close.lineNumber = close.userCode.view();
        close.attribute = core::kDayClosedMark;
        journal += bytesOf(close);
    }
    for (int32_t i = 0; i < kDay; ++i)
        journal += bytesOf(journalRecord(i, kDay, kLastDay, kLastDay));
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMO.01@"), std::to_string(before) + "\r\n");
    t.clock->set(kLastDay + 0.995);
    t->storeRecord.storeId = "01";
    t->currentModule = 'A';
    t->registry.set("Tilit", "Erittely", "1");
    core::manageDataFiles(*t, 0);
}

double composeMs(TestTill& t) {
    const auto start = Clock::now();
    if (!dayclose::composeCashSettlement(*t, dayclose::kDayCloseSettlement)) {
        throw std::runtime_error("the benchmark's day close composed nothing");
    }
    return bench::msSince(start);
}

void BM_DayCloseAtTheEndOfALongJournal(benchmark::State& state) {
    TestTill longJournal("01");
    TestTill dayOnly("01");
    makeDataSet(longJournal, kJournal - kDay);
    makeDataSet(dayOnly, 0);
    double longMs = 0;
    double dayMs = 0;
    for (auto _ : state) {
        longMs += composeMs(longJournal);
        dayMs += composeMs(dayOnly);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["long_journal_ms"] = longMs / runs;
    state.counters["day_only_ms"] = dayMs / runs;
    state.counters["ratio"] = longMs / dayMs;
}
BENCHMARK(BM_DayCloseAtTheEndOfALongJournal)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
