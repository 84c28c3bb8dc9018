// The cash voucher journal (report 32) over a selection of 1,000,000 records, vouchers of four
// sale lines of 100,000 products and a closing record, a text record for every tenth line, and the
// vouchers by payment column (report 6) over the same journal's closing records, each timed
// beside one plain read of the same journal that decodes every record and writes one 98-column
// line for it through the report text (for 32, which names every product sold, also reading the
// 100,000 index entries and product records one at a time). Each report should cost at most four
// such reads, and stay under a second.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "bench/product_data_set.h"
#include "core/log_record.h"
#include "core/record_files.h"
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

constexpr int kSelected = 1'000'000;
constexpr int kLinesPerVoucher = 4;
constexpr int kProducts = 100'000;
constexpr double kFirstDay = 45000;

struct CashJournalFiles {
    int32_t journalRecords = 0;
    std::string everyRecord;
    std::string closingRecords;
};

// The vouchers: four sale lines, every tenth line with its text record just before it, then the
// closing record, paid in cash and by card in turn.
CashJournalFiles writeVouchers(TestTill& t) {
    CashJournalFiles files;
    std::string journal;
    journal.reserve(static_cast<std::size_t>(kSelected + kSelected / 10) * core::LogRecord::kSize);
    const int vouchers = kSelected / (kLinesPerVoucher + 1);
    int lineCount = 0;
    for (int v = 0; v < vouchers; ++v) {
        const double time = kFirstDay + 0.9 * v / vouchers;
        const std::string voucher = std::to_string(100'000 + v);
        Currency sum;
        for (int n = 1; n <= kLinesPerVoucher; ++n, ++lineCount) {
            core::LogRecord r;
            r.setType(core::LogRecordType::SaleLine);
            r.voucherNumber = voucher;
            r.lineNumber = bench::numbered("%03d", n);
            r.eventTime = time;
            r.storeId = "01";
            r.tillId = "01";
            r.userCode = "ABC";
            const auto product = static_cast<int32_t>((lineCount * 7919LL) % kProducts);
            r.itemCode = bench::numbered("P%010d", product);
            r.amount2 = Currency::fromRaw(100'000 + (product % 50) * 5'000);
            r.amount3 = Currency::fromUnits(1 + lineCount % 3);
            r.attribute = 24;
            if (lineCount % 10 == 0) {
                core::LogTextRecord text;
                text.setType(core::LogRecordType::SaleLineText);
                text.eventTime = time;
                text.lineText = bench::numbered("SARJANUMERO %d", lineCount);
                journal += bytesOf(text);
                r.link = ++files.journalRecords;
            }
            journal += bytesOf(r);
            files.everyRecord += bytesOf(reports::LogSelectionRecord{++files.journalRecords});
            sum += platform::times(r.amount2, r.amount3);
        }
        core::LogRecord closing;
        closing.setType(core::LogRecordType::VoucherClose);
        closing.voucherNumber = voucher;
        closing.eventTime = time;
        closing.storeId = "01";
        closing.tillId = v % 2 == 0 ? "01" : "02";
        closing.userCode = "ABC";
        closing.amount4 = sum;
        closing.attribute = v % 2 == 0 ? 1 : 7;
        closing.amount5 = v % 2 == 0 ? sum : platform::scaled(sum, 1, 2);
        journal += bytesOf(closing);
        const std::string entry = bytesOf(reports::LogSelectionRecord{++files.journalRecords});
        files.everyRecord += entry;
        files.closingRecords += entry;
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMO.003"), "");
    core::manageDataFiles(*t, 0);
    return files;
}

// The processor time of the process in milliseconds: on a machine shared with other work the
// wall times of the parts grow with the load, their processor times do not.
struct PartTimes {
    double wallMs = 0;
    double processorMs = 0;
};

template <class Part>
void timePart(PartTimes& times, Part part) {
    const auto start = bench::Clock::now();
    const double processorStart = bench::processorMs();
    part();
    times.processorMs += bench::processorMs() - processorStart;
    times.wallMs += bench::msSince(start);
}

void runListingOver(TestTill& t, int16_t number, PartTimes& times) {
    timePart(times, [&] { bench::runListingBody(t, number); });
}

void BM_CashJournalOfAMillionRecords(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    bench::writeProducts(t, kProducts);
    const CashJournalFiles files = writeVouchers(t);
    PartTimes journal;
    PartTimes byColumn;
    PartTimes plain;
    PartTimes products;
    for (auto _ : state) {
        writeBytes(t->workFolder + "DALMOTAP.TMP", files.everyRecord);
        runListingOver(t, 32, journal);
        writeBytes(t->workFolder + "DALMOTAP.TMP", files.closingRecords);
        runListingOver(t, 6, byColumn);
        timePart(plain, [&] { bench::readJournalIntoLines(t, files.journalRecords); });
        timePart(products, [&] { bench::readProductsPlainly(t, kProducts); });
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["cash_journal_32_ms"] = journal.wallMs / runs;
    state.counters["by_column_6_ms"] = byColumn.wallMs / runs;
    state.counters["plain_read_lines_ms"] = plain.wallMs / runs;
    state.counters["plain_products_ms"] = products.wallMs / runs;
    state.counters["ratio_32"] = journal.wallMs / (plain.wallMs + products.wallMs);
    state.counters["ratio_6"] = byColumn.wallMs / plain.wallMs;
    state.counters["cpu_ratio_32"] =
        journal.processorMs / (plain.processorMs + products.processorMs);
    state.counters["cpu_ratio_6"] = byColumn.processorMs / plain.processorMs;
}
BENCHMARK(BM_CashJournalOfAMillionRecords)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
