// The search list over large registers: opening the product list over a million products and the
// customer list over 100 000 customers with their information records, each timed until the
// modal window shows, next to a plain read of the same records one at a time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "customers/key_info_record.h"
#include "search/open_search_list.h"
#include "search/search_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::numbered;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int32_t kProducts = 1'000'000;
constexpr int32_t kCustomers = 100'000;

// A million products and 100 000 customers with an address block each, the files written as
// they are composed.
void makeDataSet(TestTill& t) {
    bench::writeProducts(t, kProducts);
    std::string keys;
    std::string infos;
    for (int32_t i = 1; i <= kCustomers; ++i) {
        core::KeyRecord key;
        key.recordNumber = i;
        key.key = numbered("ASIAKAS %07d", i);
        key.passiveFlag = "0";
        keys += bytesOf(key);
        customers::KeyInfoRecord info;
        info.infoText = numbered("ASIAKAS %d OY\r\nKATU 1\r\n00100 HELSINKI", i);
        infos += bytesOf(info);
    }
    writeBytes(t.folder->file("DALMO.005"), keys);
    writeBytes(t.folder->file("DALMO.006"), keys);
    writeBytes(t.folder->file("DALMO.014"), infos);
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
}

// Opens the list of the kind and returns the time until the modal window shows.
double openList(TestTill& t, const char* kind) {
    Clock::time_point start;
    double shownAfter = 0;
    t.driver.whenModal("cfhae", [&] {
        shownAfter = msSince(start);
        search::searchWindow(*t).poistun();
    });
    start = Clock::now();
    search::openSearchList(*t, kind);
    return shownAfter;
}

// The plain reads: every entry with its record, or every key with its information record.
double readProducts(TestTill& t) {
    return bench::readProductsPlainly(t, kProducts);
}

double readCustomers(TestTill& t) {
    const auto start = Clock::now();
    int64_t total = 0;
    for (int32_t n = 1; n <= kCustomers; ++n) {
        const auto key = core::readRecord<core::KeyRecord>(t->files.at(core::kKeyIndexSlot), n);
        const auto info = core::readRecord<customers::KeyInfoRecord>(
            t->files.at(core::kKeyInfoSlot), key->recordNumber);
        total += info->infoText.view()[0];
    }
    benchmark::DoNotOptimize(total);
    return msSince(start);
}

void timeList(benchmark::State& state, const char* kind, double (*plainRead)(TestTill&)) {
    TestTill t("01");
    makeDataSet(t);
    core::mainWindow(*t);
    double openMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        openMs += openList(t, kind);
        plainMs += plainRead(t);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openMs / iterations;
    state.counters["plain_read_ms"] = plainMs / iterations;
    state.counters["ratio"] = openMs / plainMs;
}

void BM_ProductListOfAMillion(benchmark::State& state) {
    timeList(state, "T", readProducts);
}
BENCHMARK(BM_ProductListOfAMillion)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_CustomerListOfAHundredThousand(benchmark::State& state) {
    timeList(state, "A", readCustomers);
}
BENCHMARK(BM_CustomerListOfAHundredThousand)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
