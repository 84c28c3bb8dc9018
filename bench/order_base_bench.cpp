// The order base of 10,000 stored orders of ten lines each built and reported (77), timed beside
// a plain read of the same files that decodes every line; and the order proposal (70) and the
// stock movements (88) over 100,000 products and a year of 1,000,000 journal lines, beside one
// plain read that decodes the item index, the item file and the journal. Each should cost at most
// four such reads, and stay under a second.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/product_data_set.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "platform/file.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_text.h"
#include "reports/order_base.h"
#include "reports/report_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/till_fixture.h"

namespace {

using platform::Currency;
using testing_support::TestTill;

constexpr int32_t kStoredOrders = 10'000;
constexpr int32_t kOrderLines = 10;
constexpr int32_t kOrderProducts = 5'000;
constexpr int32_t kOrderCustomers = 200;

// Orders 00000.0BT on, each of one of 200 customers and ten products of 5,000.
void writeStoredOrders(TestTill& t) {
    bench::writeProducts(t, kOrderProducts);
    std::string keys;
    for (int32_t c = 1; c <= kOrderCustomers + 1; ++c) {
        core::KeyRecord k;
        k.recordNumber = c;
        k.key = c == 1 ? std::string("A*") : bench::numbered("A%06d ASIAKAS", c);
        keys += testing_support::bytesOf(k);
    }
    testing_support::writeBytes(t.folder->file("DALMO.005"), keys);
    for (int32_t n = 0; n < kStoredOrders; ++n) {
        std::string text = testing_support::padded("00004209.12.2025TILAUS", 53) +
                           bench::numbered("TILAUS %d", n) +
                           bench::numbered(" @MY = ABC @AS = %06d\r\n", 2 + n % kOrderCustomers);
        for (int32_t line = 0; line < kOrderLines; ++line) {
            const int32_t p = (n * 7 + line * 13) % kOrderProducts;
            text += testing_support::storedRowLine(testing_support::StoredRow{
                        bench::numbered("P%010d", p), "TUOTE", std::to_string(1 + line), "12.40",
                        "", bench::numbered("%d.00", 124 * (1 + line) / 10 * 10), "24"}) +
                    "\r\n";
        }
        testing_support::writeBytes(t.folder->file(bench::numbered("%05d.0BT", n)), text);
    }
    core::manageDataFiles(*t, 0);
    reports::reportWindow(*t);
}

// Every order file read and each row line decoded: its code, quantity and total.
double readOrdersPlainly(TestTill& t) {
    const auto start = bench::Clock::now();
    Currency quantity;
    Currency total;
    int64_t codes = 0;
    for (const std::string& name : platform::listFolder(t->dataFolder, "*.0BT")) {
        const auto lines = core::readTextLines(*t, t->dataFolder + name);
        if (!lines) continue;
        for (std::size_t i = 1; i < lines->size(); ++i) {
            const std::string& line = (*lines)[i];
            if (line.size() < 98) continue;
            codes += line.compare(0, 13, std::string(13, ' ')) != 0 ? 1 : 0;
            quantity += Currency::parse(line.substr(50, 8)).value_or(Currency{});
            total += Currency::parse(line.substr(84, 11)).value_or(Currency{});
        }
    }
    benchmark::DoNotOptimize(quantity);
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(codes);
    return bench::msSince(start);
}

double reportOrders(TestTill& t, int64_t& lines) {
    const auto start = bench::Clock::now();
    reports::buildOrderBase(*t, 1);
    bench::openReportBody(t, 77);
    reports::engine::runReportFamily(*t, reports::engine::ReportFamily::orderBase, 77);
    reports::engine::closeReportText(*t);
    t->files.close(reports::engine::kSelectionSlot);
    const double ms = bench::msSince(start);
    lines = platform::fileLength(t->workFolder + "DALMO.txt") / 100;
    return ms;
}

void BM_OrderBaseOfTenThousandOrders(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    writeStoredOrders(t);
    double reportMs = 0;
    double plainMs = 0;
    int64_t lines = 0;
    for (auto _ : state) {
        reportMs += reportOrders(t, lines);
        plainMs += readOrdersPlainly(t);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["base_and_77_ms"] = reportMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["ratio_77"] = reportMs / plainMs;
    state.counters["lines_77"] = static_cast<double>(lines);
}
BENCHMARK(BM_OrderBaseOfTenThousandOrders)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OrderProposalAndStockMovementsOfAYear(benchmark::State& state) {
    bench::timeStockReportPair(state, "proposal", 70, "movements", 88);
}
BENCHMARK(BM_OrderProposalAndStockMovementsOfAYear)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
