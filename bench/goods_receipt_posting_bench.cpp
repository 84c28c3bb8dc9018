// A goods-receipt line posted with an inventory correction (an "I" record before its "H"), each in
// its own write bracket, as Enter on the line's total posts it.
//
// Size: a data set of 1,000,000 journal records, 100,000 products and 10,000 suppliers beside one
// of 10,000, 1,000 and 100, in the same run: the posting only searches (the item index, the key
// index) and appends, so the large one should cost at most 1.5 times the small one.
// Voucher length: the 500th line of a voucher beside its first (the last five lines up to the
// 500th beside the first five), at most twice as much: the voucher texts grow only at their end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/goods_receipt_line.h"
#include "bench/product_data_set.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "goodsin/goods_receipt_posting.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;

struct PostingDataSet {
    int32_t products;
    int32_t suppliers;
    int32_t journalRecords;
};

std::string postingSupplierCode(int32_t n) {
    return bench::numbered("S%06d", n);
}

// The products, then the supplier keys beside the header keys in both key files, then the journal.
void writePostingDataSet(TestTill& t, const PostingDataSet& size) {
    bench::writeTillProducts(t, size.products, [](int32_t i) {
        return platform::Currency::fromRaw(10'000 + 37 * (i % 5'000));
    });
    t->files.closeAll();
    std::vector<core::KeyRecord> keys =
        recordsOf<core::KeyRecord>(readBytes(t->dataFolder + "DALMO.005"));
    for (int32_t n = 0; n < size.suppliers; ++n) {
        core::KeyRecord key;
        key.recordNumber = static_cast<int32_t>(keys.size()) + 1;
        key.key = "H" + postingSupplierCode(n);
        keys.push_back(key);
    }
    std::string records;
    for (const core::KeyRecord& key : keys) records += bytesOf(key);
    testing_support::writeBytes(t->dataFolder + "DALMO.005", records);
    std::sort(keys.begin(), keys.end(),
              [](const core::KeyRecord& a, const core::KeyRecord& b) { return a.key < b.key; });
    std::string sorted;
    for (const core::KeyRecord& key : keys) sorted += bytesOf(key);
    testing_support::writeBytes(t->dataFolder + "DALMO.006", sorted);

    std::ofstream journal(t->dataFolder + "DALMO.004", std::ios::binary | std::ios::app);
    core::LogRecord sale;
    sale.setType(core::LogRecordType::SaleLine);
    sale.voucherNumber = "000001";
    sale.lineNumber = "001";
    sale.tillId = "01";
    sale.amount3 = platform::Currency::fromUnits(1);
    const std::string bytes = bytesOf(sale);
    for (int32_t n = 0; n < size.journalRecords; ++n) journal << bytes;
    journal.close();
    core::manageDataFiles(*t, 0);
}

// A till on such a data set with the goods receipt window of supplier 1 in front.
struct PostingTill {
    explicit PostingTill(const PostingDataSet& size) : size(size) {
        writePostingDataSet(t, size);
        t->app = &t.app;
        t->currentModule = '2';
        window().show();
        window().akoodi2.setText(postingSupplierCode(size.suppliers / 2));
    }
    goodsin::GoodsReceiptWindow& window() { return t.app.form<goodsin::GoodsReceiptWindow>(*t); }

    void fillLine(int32_t n) {
        bench::fillReceiptLine(*t, window(), bench::tillCodeOf(n % size.products));
    }
    // One line posted in its own bracket; the microseconds taken.
    double postLine(int32_t n) {
        fillLine(n);
        const auto start = Clock::now();
        core::WriteModeScope bracket(*t);
        const bool taken = goodsin::postGoodsReceiptLine(*t);
        bracket.commit();
        const double us = bench::msSince(start) * 1000;
        if (!taken) throw std::runtime_error("a line was refused");
        return us;
    }
    void newVoucher() {
        t->goodsin.goodsReceiptLineCount = 0;
        t->goodsin.supplierLinePosted = false;
        window().ostlista.clear();
    }

    TestTill t{"01"};
    PostingDataSet size;
};

void BM_GoodsReceiptPostingInALargeDataSet(benchmark::State& state) {
    PostingTill large({100'000, 10'000, 1'000'000});
    PostingTill small({1'000, 100, 10'000});
    double largeUs = 0;
    double smallUs = 0;
    int32_t n = 0;
    for (auto _ : state) {
        ++n;
        large.newVoucher();
        small.newVoucher();
        // Spread over the register, so that each search walks its own path.
        largeUs += large.postLine(n * 7919);
        smallUs += small.postLine(n * 7919);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["large_us"] = largeUs / runs;
    state.counters["small_us"] = smallUs / runs;
    state.counters["ratio"] = largeUs / smallUs;
}
BENCHMARK(BM_GoodsReceiptPostingInALargeDataSet)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_GoodsReceiptPostingOfTheFiveHundredthLine(benchmark::State& state) {
    PostingTill till({1'000, 100, 10'000});
    double firstUs = 0;
    double lastUs = 0;
    // The first five lines and the last five up to the 500th, against the flushes' scatter.
    constexpr int32_t kTimedLines = 5;
    for (auto _ : state) {
        till.newVoucher();
        for (int32_t n = 1; n <= 500; ++n) {
            const double us = till.postLine(n);
            if (n <= kTimedLines) firstUs += us;
            if (n > 500 - kTimedLines) lastUs += us;
        }
    }
    const double runs = static_cast<double>(state.iterations()) * kTimedLines;
    state.counters["first_us"] = firstUs / runs;
    state.counters["line500_us"] = lastUs / runs;
    state.counters["ratio"] = lastUs / firstUs;
}
BENCHMARK(BM_GoodsReceiptPostingOfTheFiveHundredthLine)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
