// The day close's sales export over a day of 20,000 sale lines of 2,000 products and, in the same
// run, over the first 2,000 of those lines: the time per line of the long day should be at most
// half as much again as that of the short one, so the cost grows with the day's lines and no
// faster.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "admin/sales_export.h"
#include "bench/product_data_set.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "reports/log_selection_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kLines = 20'000;
constexpr int kShortDay = 2'000;
constexpr int kProducts = 2'000;
constexpr int kCustomers = 100;

// The journal of the day and the selection of its first `lines` lines.
std::string selectionOf(int lines) {
    std::string selection;
    for (int i = 0; i < lines; ++i) selection += bytesOf(reports::LogSelectionRecord{i + 1});
    return selection;
}

void writeDay(TestTill& t) {
    bench::writeProducts(t, kProducts);
    std::string keys;
    for (int c = 1; c <= kCustomers; ++c) {
        core::KeyRecord k;
        k.recordNumber = c;
        const std::string key = c == 1 ? std::string("A*") : "AAsiakas " + std::to_string(c);
        k.key = key;
        keys += bytesOf(k);
    }
    writeBytes(t.folder->file("DALMO.005"), keys);
    std::string journal;
    for (int i = 0; i < kLines; ++i) {
        core::LogRecord r;
        r.setType(core::LogRecordType::SaleLine);
        r.voucherNumber = std::to_string(100'000 + i / 4);
        r.eventTime = 45000 + 0.9 * i / kLines;
        r.itemCode = bench::numbered("P%010d", (i * 7919) % kProducts);
        r.keyRecordNumber = 1 + i % kCustomers;
        r.amount2 = platform::Currency::fromRaw(12'500 + i % 1000);
        r.amount3 = platform::Currency::fromUnits(1 + i % 3);
        r.attribute = 24;
        journal += bytesOf(r);
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    core::manageDataFiles(*t, 0);
}

// Seconds of one export of the selection, the export file emptied first.
double exportSeconds(TestTill& t, const std::string& selection) {
    writeBytes(t.folder->file("DALMOTAP.TMP"), selection);
    platform::deleteFile(t.folder->file("MYYNNIT.TXT"));
    const auto start = std::chrono::steady_clock::now();
    dayclose::DirectAppender direct;
    admin::appendDataOutExport(*t, admin::composeDataOutExport(*t), direct);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SalesExportOfADay(benchmark::State& state) {
    TestTill t("01");
    t->registry.set("Asiakas", "DataOut", t.folder->file("MYYNNIT.TXT"));
    writeDay(t);
    const std::string longDay = selectionOf(kLines);
    const std::string shortDay = selectionOf(kShortDay);
    double longSeconds = 0;
    double shortSeconds = 0;
    for (auto _ : state) {
        shortSeconds += exportSeconds(t, shortDay);
        longSeconds += exportSeconds(t, longDay);
    }
    const double runs = static_cast<double>(state.iterations());
    const double longPerLine = longSeconds / runs / kLines;
    const double shortPerLine = shortSeconds / runs / kShortDay;
    state.counters["us_per_line_20000"] = longPerLine * 1e6;
    state.counters["us_per_line_2000"] = shortPerLine * 1e6;
    state.counters["ratio"] = longPerLine / shortPerLine;
}
BENCHMARK(BM_SalesExportOfADay)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
