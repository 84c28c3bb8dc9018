// The register listings over a large register. Report 10 counts the products of 2,000 groups
// over 200,000 products, timed beside one plain read of DALMO.002 that only decodes each record:
// the listing should cost at most twice the read. Report 33 lists the balances of 10,000 customers
// at a day a week back on a 1,000,000-record journal, timed beside the same customers on a
// journal holding only that week: walking the chains only back to the day, the long journal should
// cost at most twice the short one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/file.h"
#include "products/product_record.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Currency;
using testing_support::TestTill;

constexpr int32_t kGroups = 2'000;
constexpr int32_t kProducts = 200'000;
constexpr int32_t kCustomers = 10'000;
constexpr int32_t kJournalRecords = 1'000'000;
constexpr int32_t kRecordsPerDay = 1'000;
constexpr double kFirstDay = 44000;

std::string sixDigits(int32_t n) {
    std::string text = std::to_string(n);
    return std::string(6 - text.size(), '0') + text;
}

void open(TestTill& t) {
    testing_support::writeNumberedMessages(*t);
    core::manageDataFiles(*t, 0);
    core::mainWindow(*t).show();
    reports::reportWindow(*t).show();
}

double runSeconds(TestTill& t, int16_t number) {
    t->reportEngine.reportInfo = {"OTSIKKO", "RAPORTTI", "0", std::to_string(number), ""};
    const auto start = Clock::now();
    reports::runReport(*t);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    reports::rapexit(*t, 1);
    return seconds;
}

void writeGroupsAndProducts(TestTill& t) {
    testing_support::RegisterDataSet data;
    data.key("R*");
    for (int32_t g = 1; g <= kGroups; ++g) data.key("RRYHMA " + sixDigits(g));
    for (int32_t p = 0; p < kProducts; ++p) {
        auto& product = data.product("P" + std::to_string(1'000'000 + p), "TUOTE");
        product.groupKeyRecord = 2 + p % kGroups;
    }
    data.write(t.folder->path());
    testing_support::writeBytes(t.folder->file("DALMO.004"),
                                testing_support::bytesOf(core::LogRecord{}));
}

// Decodes every product record and does nothing else with it.
int64_t plainRead(const std::string& path) {
    const auto items = platform::File::openSharedRead(path);
    core::RecordReader<products::ProductRecord> reader(items, 1, kProducts);
    products::ProductRecord product;
    int32_t number = 0;
    int64_t sum = 0;
    while (reader.next(product, number)) {
        benchmark::DoNotOptimize(product);
        sum += product.groupKeyRecord;
    }
    return sum;
}

void BM_GroupListingAgainstPlainRead(benchmark::State& state) {
    TestTill t("01");
    writeGroupsAndProducts(t);
    open(t);
    double listingSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        listingSeconds += runSeconds(t, 10);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(plainRead(t.folder->file("DALMO.002")));
        readSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["listing_ms"] = listingSeconds / runs * 1000;
    state.counters["plain_read_ms"] = readSeconds / runs * 1000;
    state.counters["ratio"] = listingSeconds / readSeconds;
}
BENCHMARK(BM_GroupListingAgainstPlainRead)->Iterations(5)->Unit(benchmark::kMillisecond);

// Customers 1 to 10,000 (key records 2 onwards, after "A*"), each with a balance, and a journal of
// `records` records ending on the same last day, each record in the chain of one customer; every
// fourth record a closing record.
void writeCustomersAndJournal(TestTill& t, int32_t records) {
    testing_support::RegisterDataSet data;
    data.key("A*");
    for (int32_t c = 1; c <= kCustomers; ++c) {
        data.key("A" + sixDigits(c), "Asiakas " + std::to_string(c)).amount =
            Currency::fromUnits(-(c % 500));
        data.info(c + 1).notesText = "LR=100";
    }
    std::vector<int32_t> head(kCustomers + 2, 0);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(records) * core::LogRecord::kSize);
    const double firstDay =
        kFirstDay + static_cast<double>(kJournalRecords - records) / kRecordsPerDay;
    for (int32_t n = 1; n <= records; ++n) {
        const int32_t key = 2 + (n * 7) % kCustomers;
        core::LogRecord r;
        r.recordType = n % 4 == 0 ? "A" : "M";
        r.eventTime = firstDay + static_cast<double>(n - 1) / kRecordsPerDay;
        r.keyRecordNumber = key;
        r.amount1 = Currency::fromUnits(-(n % 300));
        r.link = head[key];
        head[key] = n;
        bytes += testing_support::bytesOf(r);
    }
    for (int32_t key = 2; key <= kCustomers + 1; ++key) {
        data.keyRecord(key).lastEventRecord = head[key];
    }
    data.write(t.folder->path());
    testing_support::writeBytes(t.folder->file("DALMO.004"), bytes);
}

void BM_BalancesLongAgainstWeekJournal(benchmark::State& state) {
    constexpr int32_t kWeek = 7 * kRecordsPerDay;
    const double lastDay = kFirstDay + (kJournalRecords - 1) / kRecordsPerDay;
    TestTill full("01");
    writeCustomersAndJournal(full, kJournalRecords);
    open(full);
    TestTill week("01");
    writeCustomersAndJournal(week, kWeek);
    open(week);
    for (TestTill* t : {&full, &week}) {
        reports::reportWindow(**t).setChosenDay(4, static_cast<int>(lastDay) - 7);
    }
    double fullSeconds = 0;
    double weekSeconds = 0;
    for (auto _ : state) {
        fullSeconds += runSeconds(full, 33);
        weekSeconds += runSeconds(week, 33);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["journal_1000000_ms"] = fullSeconds / runs * 1000;
    state.counters["journal_week_ms"] = weekSeconds / runs * 1000;
    state.counters["ratio"] = fullSeconds / weekSeconds;
}
BENCHMARK(BM_BalancesLongAgainstWeekJournal)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
