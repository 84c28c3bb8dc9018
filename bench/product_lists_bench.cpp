// The product register lists over 100,000 products whose journal chains make up a 1,000,000-record
// journal: the register (12), the stock value today and at a day a year back (14), the newest
// purchase prices (86) and the transfer file (73), each run from the report window and timed
// beside one plain decoding read of the item index and the item file, and of the journal for the
// lists that walk the chains. Each ratio should be at most 4 and each list under a second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/index_entry.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/till.h"
#include "products/product_record.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using platform::Currency;
using testing_support::TestTill;

constexpr int32_t kListProducts = 100'000;
constexpr int32_t kEventsPerProduct = 10;
constexpr int32_t kListJournalRecords = kListProducts * kEventsPerProduct;
// A thousand records a day up to the fixture clock's day 45000.
constexpr double kListFirstDay = 44'000;
constexpr double kListRecordsPerDay = 1'000;

// Product n's k-th event is record n + 1 + k x 100,000, each linking back to the one before;
// every other event a goods-in with a price.
void writeProductListData(TestTill& t) {
    std::ofstream index(t.folder->file("DALMO.001"), std::ios::binary);
    std::ofstream items(t.folder->file("DALMO.002"), std::ios::binary);
    std::ofstream keys(t.folder->file("DALMO.005"), std::ios::binary);
    for (const char* name : {"RRYHMA", "SLUOKKA", "HTUKKU"}) {
        core::KeyRecord key;
        key.key = name;
        keys << testing_support::bytesOf(key);
    }
    for (int32_t n = 0; n < kListProducts; ++n) {
        core::IndexEntryRecord entry;
        entry.key = bench::numbered("P%010d", n);
        entry.recordNumber = n + 1;
        index << testing_support::bytesOf(entry);
        products::ProductRecord product;
        product.code = entry.key.view();
        product.name = bench::numbered("TUOTE %d", n);
        product.unit = "KPL";
        product.vatPercent = 24;
        product.alertLimit = 1;
        product.salesPrice = Currency::fromUnits(5 + n % 50);
        product.stockQuantity = Currency::fromUnits(n % 40);
        product.averagePrice = Currency::fromUnits(2 + n % 20);
        product.stockMode = "K";
        product.groupKeyRecord = 1;
        product.classKeyRecord = 2;
        product.supplierKeyRecord = 3;
        product.contentQuantity = "330";
        product.contentUnit = "ml";
        product.notes = "HYVÄ TUOTE";
        product.lastLogRecord = n + 1 + (kEventsPerProduct - 1) * kListProducts;
        items << testing_support::bytesOf(product);
    }
    std::ofstream journal(t.folder->file("DALMO.004"), std::ios::binary);
    for (int32_t r = 1; r <= kListJournalRecords; ++r) {
        const int32_t event = (r - 1) / kListProducts;
        core::LogRecord record;
        record.recordType = event % 2 == 0 ? "H" : "M";
        record.eventTime = kListFirstDay + (r - 1) / kListRecordsPerDay;
        record.productChainLink = r > kListProducts ? r - kListProducts : 0;
        record.amount2 = Currency::fromUnits(3);
        record.amount4 = Currency::fromUnits(event);
        record.amount5 = Currency::fromUnits(2);
        journal << testing_support::bytesOf(record);
    }
}

double listMs(TestTill& t, int16_t number, int32_t perDay) {
    reports::ReportWindow& window = reports::reportWindow(*t);
    window.setChosenDay(4, perDay);
    t->reportEngine.reportInfo = {"OTSIKKO", "RAPORTTI", "0", std::to_string(number), ""};
    const auto start = bench::Clock::now();
    reports::runReport(*t);
    const double ms = bench::msSince(start);
    reports::rapexit(*t, 1);
    return ms;
}

void BM_ProductListsAgainstPlainReads(benchmark::State& state) {
    TestTill t("01");
    writeProductListData(t);
    testing_support::writeNumberedMessages(*t);
    core::manageDataFiles(*t, 0);
    core::mainWindow(*t).show();
    reports::reportWindow(*t).show();
    const int32_t today = static_cast<int32_t>(t.clock->now());
    struct Measured {
        const char* name;
        int16_t number;
        int32_t perDay;
        bool walksChains;
        double ms = 0;
    };
    Measured lists[] = {{"12", 12, today, false},
                        {"14_today", 14, today, false},
                        {"14_year_back", 14, today - 365, true},
                        {"86", 86, today, true},
                        {"73", 73, today, false}};
    double productsMs = 0;
    double journalMs = 0;
    for (auto _ : state) {
        for (Measured& list : lists) list.ms += listMs(t, list.number, list.perDay);
        productsMs += bench::readProductsPlainly(t, kListProducts);
        journalMs += bench::readJournalPlainly(t, kListJournalRecords);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_001_002_ms"] = productsMs / runs;
    state.counters["plain_004_ms"] = journalMs / runs;
    for (const Measured& list : lists) {
        const double plain = productsMs + (list.walksChains ? journalMs : 0);
        state.counters[std::string(list.name) + "_ms"] = list.ms / runs;
        state.counters[std::string(list.name) + "_ratio"] = list.ms / plain;
    }
}
BENCHMARK(BM_ProductListsAgainstPlainReads)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
