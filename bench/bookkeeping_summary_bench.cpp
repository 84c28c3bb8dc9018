// The day close's debit/credit list with the cost of sales (level 3) over a day of 100,000 sale
// lines, timed beside the same group lookups, product loads and aggregation adds made directly
// from memory; and the receivables of 5,000 customers with 100 account events each, timed beside
// reading the same key and journal records by number. Each should cost at most half as much
// again as its direct counterpart.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/product_data_set.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "customers/key_info_group.h"
#include "dayclose/bookkeeping_summary.h"
#include "dayclose/receivables_section.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run.h"
#include "reports/log_selection_record.h"
#include "reports/report_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"
#include "ui/list_box.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

// The day works out to 25,000 vouchers of four lines, so five vouchers for each of the 5,000
// customers and twenty lines for each product.
constexpr int kLines = 100'000;
constexpr int kProducts = 5'000;
constexpr int kClasses = 50;
constexpr int kGroups = 20;
// Shared by both benchmarks: the customer keys of the sales day and the length of one round of
// events in the receivables journal.
constexpr int kCustomers = 5'000;
constexpr int kEventsPerCustomer = 100;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Key records 1-50 classes, 51-70 customer groups, 71 on customers each in a group.
std::vector<core::LogRecord> makeDay(TestTill& t) {
    testing_support::RegisterDataSet data;
    // The order of adding keys fixes their record numbers, and the literals 51 and 71 below rest
    // on it: 51 is kClasses + 1 and 71 is kClasses + kGroups + 1. Changing either count means
    // changing those literals too.
    for (int c = 1; c <= kClasses; ++c) data.key("S" + std::to_string(3000 + c) + " Luokka");
    for (int g = 1; g <= kGroups; ++g) data.key("CRyhma " + std::to_string(g));
    for (int a = 0; a < kCustomers; ++a) {
        // Customers go round the twenty groups: customer 0 gets record 51, customer 19 gets 70 and
        // customer 20 gets 51 again.
        data.info(data.key("AAsiakas " + std::to_string(a)).recordNumber).groupRecordNumber =
            51 + a % kGroups;
    }
    for (int i = 0; i < kProducts; ++i) {
        data.product(bench::numbered("641%010d", i), "").classKeyRecord = 1 + i % kClasses;
    }
    data.write(t.folder->path());
    std::vector<core::LogRecord> lines;
    std::string journal;
    std::string selection;
    for (int i = 0; i < kLines; ++i) {
        core::LogRecord r;
        r.setType(core::LogRecordType::SaleLine);
        r.voucherNumber = std::to_string(100'000 + i / 4);
        // The fraction stays below 0.9, so all lines share the whole day number 45000 while their
        // times still rise.
        r.eventTime = 45000 + 0.9 * i / kLines;
        r.itemCode = bench::numbered("641%010d", (i * 7919) % kProducts);
        r.keyRecordNumber = 71 + (i / 4) % kCustomers;
        r.amount2 = platform::Currency::fromRaw(12'500 + i % 1000);
        r.amount3 = platform::Currency::fromUnits(1 + i % 3);
        r.amount5 = platform::Currency::fromRaw(6'000 + i % 500);
        r.attribute = 24;
        lines.push_back(r);
        journal += bytesOf(r);
        // Selection entries count journal records from 1, so line i is entry i + 1 and the whole
        // day is selected in journal order.
        selection += bytesOf(reports::LogSelectionRecord{i + 1});
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMOTAP.TMP"), selection);
    core::manageDataFiles(*t, 0);
    return lines;
}

// Repeats the work without composing the list: one aggregation by customer group, closed before
// the class aggregation runs over the same lines.
void directCalls(TestTill& t, const std::vector<core::LogRecord>& lines) {
    auto& engine = t->reportEngine;
    reports::engine::resetReportRun(*t);
    reports::engine::openAggregateFiles(*t);
    for (const auto& line : lines) {
        // The add below is passed no record, so the line is first made the engine's current
        // journal record.
        engine.journalLogRecord = line;
        const int32_t group = customers::getKeyInfoGroup(*t, line.keyRecordNumber);
        // The group number becomes a 13-digit key, so group 51 is added under 0000000000051 and
        // text order agrees with number order.
        reports::engine::addToAggregate(*t, bench::numbered("%013d", group), 1, {});
    }
    reports::engine::closeAggregateFiles(*t);
    bench::aggregateClassesDirectly(t, lines, true);
}

void BM_DebitCreditListWithCostsOfADay(benchmark::State& state) {
    TestTill t("01");
    t->currentModule = 'A';
    const auto lines = makeDay(t);
    auto& list = t.app.form<reports::ReportWindow>(*t).raplistc;
    double summarySeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        // Emptied before the clock starts, so that rows do not pile up from run to run and the
        // clearing is not timed.
        list.clear();
        const auto start = Clock::now();
        dayclose::composeBookkeepingSummary(*t, 3);
        const auto middle = Clock::now();
        directCalls(t, lines);
        const auto end = Clock::now();
        summarySeconds += seconds(start, middle);
        directSeconds += seconds(middle, end);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["summary_ms"] = summarySeconds / runs * 1000;
    state.counters["direct_calls_ms"] = directSeconds / runs * 1000;
    // The ratio is taken from the totals, so the run count cancels out. Totals of 0.9 s and 0.6 s
    // over three runs show as 300 ms, 200 ms and 1.5, which is the limit. The figure is only
    // reported; nothing here fails on it.
    state.counters["ratio"] = summarySeconds / directSeconds;
}
// The time the library prints covers both halves of each run; the counters tell them apart.
BENCHMARK(BM_DebitCreditListWithCostsOfADay)->Iterations(3)->Unit(benchmark::kMillisecond);

// Customer i's events are records i + 1, i + 1 + 5,000, ... each linked to the one before; the
// key index holds the customers in key order.
void makeReceivables(TestTill& t) {
    std::string keys;
    for (int a = 0; a < kCustomers; ++a) {
        char key[16];
        // Zero padding makes key order equal record order, which lets the same bytes serve as both
        // DALMO.005 and DALMO.006.
        std::snprintf(key, sizeof key, "A%06d", a);
        core::KeyRecord k;
        k.recordNumber = a + 1;
        k.key = key;
        k.amount = platform::Currency::fromUnits(-(a % 7));
        // The newest event lies in the last round: for customer 0 that is 99 * 5,000 + 1 =
        // 495,001.
        k.lastEventRecord = (kEventsPerCustomer - 1) * kCustomers + a + 1;
        keys += bytesOf(k);
    }
    writeBytes(t.folder->file("DALMO.005"), keys);
    writeBytes(t.folder->file("DALMO.006"), keys);
    std::string journal;
    for (int e = 0; e < kEventsPerCustomer; ++e) {
        for (int a = 0; a < kCustomers; ++a) {
            core::LogRecord r;
            r.setType(core::LogRecordType::VoucherClose);
            r.amount1 = platform::Currency::fromUnits(-((a + e) % 5));
            // The loops put event e of customer a at record e * 5,000 + a + 1, so the link is that
            // number one round earlier: record 5,001 links to 1. Link 0 in the first round ends
            // the chain.
            r.link = e == 0 ? 0 : (e - 1) * kCustomers + a + 1;
            journal += bytesOf(r);
        }
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    core::manageDataFiles(*t, 0);
}

void BM_ReceivablesOfFiveThousandCustomers(benchmark::State& state) {
    TestTill t("01");
    makeReceivables(t);
    // Record 250,000 closes the fiftieth round, so half of each customer's events lie at or below
    // it and half above.
    const int32_t middle = kEventsPerCustomer / 2 * kCustomers;
    double walkSeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(dayclose::customerBalances(*t, 0, middle));
        const auto between = Clock::now();
        const auto& index = t->files.at(core::kKeyIndexSlot);
        const auto& journal = t->files.at(core::kJournalSlot);
        for (int a = 0; a < kCustomers; ++a) {
            benchmark::DoNotOptimize(core::readRecord<core::KeyRecord>(index, a + 1));
            // Reads from newest to oldest, the order the links give, but computes each record
            // number instead of following the link. One run makes 5,000 index reads and 500,000
            // journal reads.
            for (int e = kEventsPerCustomer - 1; e >= 0; --e) {
                benchmark::DoNotOptimize(
                    core::readRecord<core::LogRecord>(journal, e * kCustomers + a + 1));
            }
        }
        const auto end = Clock::now();
        walkSeconds += seconds(start, between);
        directSeconds += seconds(between, end);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["receivables_ms"] = walkSeconds / runs * 1000;
    state.counters["direct_reads_ms"] = directSeconds / runs * 1000;
    state.counters["ratio"] = walkSeconds / directSeconds;
}
BENCHMARK(BM_ReceivablesOfFiveThousandCustomers)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
