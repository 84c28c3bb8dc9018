// The stock values by supplier (27: two stock walks a product) and the valued movements by
// product (120: a row for every product) over 100,000 products and a year of 1,000,000 sale
// lines, each product's lines chained through the year, timed beside one plain read that decodes
// the item index, the item file and the journal. Each report should cost at most four such reads,
// and stay under a second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/product_data_set.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "products/product_record.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_text.h"
#include "reports/log_selection_record.h"
#include "reports/report_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using platform::Currency;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int32_t kStockProducts = 100'000;
constexpr int32_t kYearLines = 1'000'000;
constexpr int32_t kSuppliers = 50;
constexpr double kYearStart = 45'000;
constexpr double kYearEnd = kYearStart + 364;

// Products P0000000000 on, each sold through the year: line i is of product i % 100,000, chained
// to the product's line before, keeping the stock and average price before the sale.
void writeStockYear(TestTill& t) {
    std::string keys;
    for (int32_t s = 1; s <= kSuppliers; ++s) {
        core::KeyRecord k;
        k.recordNumber = s;
        k.key = bench::numbered("HTOIMITTAJA %d", s);
        keys += bytesOf(k);
    }
    writeBytes(t.folder->file("DALMO.005"), keys);

    std::vector<int32_t> lastLine(kStockProducts, 0);
    std::vector<Currency> stock(kStockProducts, Currency::fromUnits(100));
    std::string journal;
    std::string selection;
    journal.reserve(static_cast<std::size_t>(kYearLines) * core::LogRecord::kSize);
    for (int32_t i = 0; i < kYearLines; ++i) {
        const int32_t p = i % kStockProducts;
        core::LogRecord r;
        r.setType(core::LogRecordType::SaleLine);
        r.voucherNumber = std::to_string(100'000 + i / 4);
        r.eventTime = kYearStart + 365.0 * i / kYearLines;
        r.itemCode = bench::numbered("P%010d", p);
        r.amount2 = Currency::fromRaw(12'500 + i % 1000);
        r.amount1 = r.amount2;
        r.amount3 = Currency::fromUnits(1);
        r.amount4 = stock[static_cast<std::size_t>(p)];
        r.amount5 = Currency::fromRaw(6'000 + p % 500);
        r.productChainLink = lastLine[static_cast<std::size_t>(p)];
        stock[static_cast<std::size_t>(p)] -= r.amount3;
        lastLine[static_cast<std::size_t>(p)] = i + 1;
        journal += bytesOf(r);
        selection += bytesOf(reports::LogSelectionRecord{i + 1});
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMOTAP.TMP"), selection);

    std::string index;
    std::string items;
    for (int32_t p = 0; p < kStockProducts; ++p) {
        core::IndexEntryRecord entry;
        entry.key = bench::numbered("P%010d", p);
        entry.recordNumber = p + 1;
        index += bytesOf(entry);
        products::ProductRecord product;
        product.code = entry.key.view();
        product.name = bench::numbered("TUOTE %d", p);
        product.supplierKeyRecord = 1 + p % kSuppliers;
        product.salesPrice = Currency::fromRaw(12'500 + p % 1000);
        product.averagePrice = Currency::fromRaw(6'000 + p % 500);
        product.stockQuantity = stock[static_cast<std::size_t>(p)];
        product.alertLimit = 1;
        product.lastLogRecord = lastLine[static_cast<std::size_t>(p)];
        items += bytesOf(product);
    }
    writeBytes(t.folder->file("DALMO.001"), index);
    writeBytes(t.folder->file("DALMO.002"), items);
    core::manageDataFiles(*t, 0);

    reports::ReportWindow& window = reports::reportWindow(*t);
    window.pvmin[0].setTag(core::dayNumberTag(kYearStart));
    window.pvmin[1].setTag(core::dayNumberTag(kYearEnd));
}

// The report body as the report run starts it, the selection in its slot; the lines written.
double runStockReport(TestTill& t, int16_t number, int64_t& lines) {
    const auto start = bench::Clock::now();
    bench::openReportBody(t, number);
    t->reportEngine.run.noFigureText = "   \x01\x01\x01";
    reports::engine::runReportFamily(*t, reports::engine::reportFamily(number), number);
    reports::engine::closeReportText(*t);
    t->files.close(reports::engine::kSelectionSlot);
    const double ms = bench::msSince(start);
    lines = t->files.isOpen(reports::engine::kReportTextSlot)
                ? 0
                : platform::File::open(t->workFolder + "DALMO.txt", platform::Access::Read,
                                       platform::Share::DenyNone)
                          .size() /
                      100;
    return ms;
}

void BM_StockValuesAndMovementsOfAYear(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    writeStockYear(t);
    double stockMs = 0;
    double movementMs = 0;
    double plainMs = 0;
    int64_t stockLines = 0;
    int64_t movementLines = 0;
    for (auto _ : state) {
        stockMs += runStockReport(t, 27, stockLines);
        movementMs += runStockReport(t, 120, movementLines);
        plainMs += bench::readProductsPlainly(t, kStockProducts) +
                   bench::readJournalPlainly(t, kYearLines);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["stock_27_ms"] = stockMs / runs;
    state.counters["movements_120_ms"] = movementMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["ratio_27"] = stockMs / plainMs;
    state.counters["ratio_120"] = movementMs / plainMs;
    state.counters["lines_27"] = static_cast<double>(stockLines);
    state.counters["lines_120"] = static_cast<double>(movementLines);
}
BENCHMARK(BM_StockValuesAndMovementsOfAYear)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
