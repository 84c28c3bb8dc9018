// The stock events (report 5) over a selection of 1,000,000 goods-in, sale and inventory lines of
// 100,000 products, each product with an earlier version, and the purchases journal (report 2)
// over that journal's goods-in lines, each timed beside one plain read of the same journal that
// decodes every record and writes one 98-column line for it through the report text. Each report
// should cost at most four such reads, and stay under a second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/index_entry.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "products/product_record.h"
#include "reports/engine/purchases_journal.h"
#include "reports/engine/report_run.h"
#include "reports/engine/report_text.h"
#include "reports/engine/stock_events.h"
#include "reports/log_selection_record.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using platform::Currency;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kLines = 1'000'000;
constexpr int kProducts = 100'000;
constexpr double kFirstDay = 45000;

// Products whose current version began half way through the journal, each pointing to the
// version before it; every third line goods in, then a sale, then a count.
void writeJournalDataSet(TestTill& t, int32_t& goodsInLines) {
    std::ofstream index(t.folder->file("DALMO.001"), std::ios::binary);
    std::ofstream items(t.folder->file("DALMO.002"), std::ios::binary);
    std::ofstream versions(t.folder->file("DALMO.003"), std::ios::binary);
    for (int32_t i = 0; i < kProducts; ++i) {
        core::IndexEntryRecord entry;
        entry.key = bench::numbered("P%010d", i);
        entry.recordNumber = i + 1;
        index << bytesOf(entry);
        products::ProductRecord product;
        product.code = entry.key.view();
        product.name = bench::numbered("TUOTE %d", i);
        product.salesPrice = Currency::fromUnits(5);
        product.vatPercent = 24;
        product.supplierKeyRecord = 1;
        versions << bytesOf(product);
        product.salesPrice = Currency::fromUnits(6);
        product.validFrom = kFirstDay + 0.5;
        product.previousVersion = i + 1;
        items << bytesOf(product);
    }
    core::KeyRecord supplier;
    supplier.recordNumber = 1;
    supplier.key = "HTUKKU";
    writeBytes(t.folder->file("DALMO.005"), bytesOf(supplier));

    std::string journal;
    std::string all;
    std::string goodsIn;
    journal.reserve(static_cast<std::size_t>(kLines) * core::LogRecord::kSize);
    goodsInLines = 0;
    for (int i = 0; i < kLines; ++i) {
        core::LogRecord r;
        const int kind = i % 3;
        r.recordType = kind == 0 ? "H" : kind == 1 ? "M" : "I";
        r.voucherNumber = std::to_string(100'000 + i / 12);
        r.lineNumber = "001";
        r.eventTime = kFirstDay + 0.9 * i / kLines;
        r.userCode = "ABC";
        r.tillId = "01";
        r.keyRecordNumber = 1;
        r.itemCode = bench::numbered("P%010d", static_cast<int32_t>((i * 7919LL) % kProducts));
        r.amount1 = Currency::fromRaw(1'000 + i % 700);
        r.amount2 = Currency::fromRaw(12'500 + i % 1000);
        r.amount3 = Currency::fromUnits(1 + i % 3);
        r.amount4 = Currency::fromUnits(i % 5);
        r.amount5 = Currency::fromRaw(6'000 + i % 500);
        journal += bytesOf(r);
        all += bytesOf(reports::LogSelectionRecord{i + 1});
        if (kind == 0) {
            goodsIn += bytesOf(reports::LogSelectionRecord{i + 1});
            ++goodsInLines;
        }
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("ALL.TMP"), all);
    writeBytes(t.folder->file("GOODSIN.TMP"), goodsIn);
    core::manageDataFiles(*t, 0);
}

// The body as the report run starts it, over the selection in `selectionName`.
double runBody(TestTill& t, int16_t number, const std::string& selectionName,
               void (*body)(core::Till&)) {
    std::filesystem::copy_file(t->workFolder + selectionName, t->workFolder + "DALMOTAP.TMP",
                               std::filesystem::copy_options::overwrite_existing);
    const auto start = bench::Clock::now();
    bench::openReportBody(t, number);
    body(*t);
    reports::engine::closeReportText(*t);
    t->files.close(reports::engine::kSelectionSlot);
    return bench::msSince(start);
}

void BM_JournalListingsOfAMillionLines(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    int32_t goodsInLines = 0;
    writeJournalDataSet(t, goodsInLines);
    double stockMs = 0;
    double purchasesMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        stockMs += runBody(t, 5, "ALL.TMP", reports::engine::runStockEvents);
        purchasesMs += runBody(t, 2, "GOODSIN.TMP", reports::engine::runPurchasesJournal);
        plainMs += bench::readJournalIntoLines(t, kLines);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["stock_events_5_ms"] = stockMs / runs;
    state.counters["purchases_2_ms"] = purchasesMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["ratio_5"] = stockMs / plainMs;
    state.counters["ratio_2"] = purchasesMs / plainMs;
    state.counters["goods_in_lines"] = goodsInLines;
}
BENCHMARK(BM_JournalListingsOfAMillionLines)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
