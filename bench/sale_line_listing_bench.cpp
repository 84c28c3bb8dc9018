// The sale line listing (report 1) and the sales statistics by product and price (report 124)
// over a selection of 1,000,000 sale lines of 100,000 products, a text record for every tenth
// line, each timed beside one plain read of the same journal that decodes every record (for 1
// also writing one 98-column line for it through the report text; for 124, which names every
// product sold, also reading the 100,000 index entries and product records one at a time). Each
// report should cost at most four such reads, and stay under a second.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/product_data_set.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "reports/engine/report_text.h"
#include "reports/listing_report.h"
#include "reports/log_selection_record.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using platform::Currency;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kSaleLines = 1'000'000;
constexpr int kProducts = 100'000;
constexpr double kFirstDay = 45000;

// The sale lines, every tenth with its text record just before it, paid in cash and by card in
// turn, mostly at the product's own price; returns the journal's record count.
int32_t writeSaleLines(TestTill& t) {
    std::string journal;
    std::string selection;
    journal.reserve(static_cast<std::size_t>(kSaleLines + kSaleLines / 10) *
                    core::LogRecord::kSize);
    int32_t records = 0;
    for (int i = 0; i < kSaleLines; ++i) {
        core::LogRecord r;
        r.setType(core::LogRecordType::SaleLine);
        r.voucherNumber = std::to_string(100'000 + i / 6);
        r.lineNumber = bench::numbered("%03d", 1 + i % 6);
        r.eventTime = kFirstDay + 0.9 * i / kSaleLines;
        r.storeId = "01";
        r.tillId = "01";
        r.userCode = "ABC";
        const auto product = static_cast<int32_t>((i * 7919LL) % kProducts);
        r.itemCode = bench::numbered("P%010d", product);
        // A product's own price, every twentieth line a tenth off it.
        r.amount1 = Currency::fromRaw(100'000 + (product % 50) * 5'000);
        r.amount2 = i % 20 == 0 ? platform::scaled(r.amount1, 9, 10) : r.amount1;
        r.amount3 = Currency::fromUnits(1 + i % 3);
        r.attribute = 24;
        r.accountEventKind = i % 2 == 0 ? 1 : 7;
        if (i % 10 == 0) {
            core::LogTextRecord text;
            text.setType(core::LogRecordType::SaleLineText);
            text.eventTime = r.eventTime;
            text.lineText = bench::numbered("SARJANUMERO %d", i);
            journal += bytesOf(text);
            r.link = ++records;
        }
        journal += bytesOf(r);
        selection += bytesOf(reports::LogSelectionRecord{++records});
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMO.003"), "");
    writeBytes(t->workFolder + "DALMOTAP.TMP", selection);
    core::manageDataFiles(*t, 0);
    return records;
}

void BM_SaleLineListingsOfAMillionLines(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    bench::writeProducts(t, kProducts);
    const int32_t records = writeSaleLines(t);
    double linesMs = 0;
    double statisticsMs = 0;
    double plainLinesMs = 0;
    double plainMs = 0;
    double productsMs = 0;
    for (auto _ : state) {
        linesMs += bench::runListingBody(t, 1);
        statisticsMs += bench::runListingBody(t, 124);
        plainLinesMs += bench::readJournalIntoLines(t, records);
        plainMs += bench::readJournalPlainly(t, records);
        productsMs += bench::readProductsPlainly(t, kProducts);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines_1_ms"] = linesMs / runs;
    state.counters["by_price_124_ms"] = statisticsMs / runs;
    state.counters["plain_read_lines_ms"] = plainLinesMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["plain_products_ms"] = productsMs / runs;
    state.counters["ratio_1"] = linesMs / plainLinesMs;
    state.counters["ratio_124"] = statisticsMs / (plainMs + productsMs);
}
BENCHMARK(BM_SaleLineListingsOfAMillionLines)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
