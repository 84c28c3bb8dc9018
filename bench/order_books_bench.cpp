// A supplier's order book of 10,000 rows. Removing its middle row (the booking's whole write
// bracket: the book's old bytes into the rollback journal, the copy written and renamed over the
// book, the commit) beside a plain copy of the same file that replaces its target as safely as
// other tills reading it need (written under a work name and flushed, renamed, the folder
// flushed): the ratio stays at or below 3. And the product's 5 open rows extracted for the
// order-row dialog beside one plain read of the book and a plain write of the same rows into a
// file (over the rows written before, as the extract writes them): at or below 2.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/order_book_record.h"
#include "goodsin/order_books.h"
#include "platform/record_codec.h"
#include "tests/support/product_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Currency;

constexpr int kBookRows = 10'000;
constexpr int kMiddleRow = kBookRows / 2 + 1;

double orderBookBenchMs(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

std::string benchItemCode(int n) {
    char code[16];
    std::snprintf(code, sizeof code, "P%06d", n);
    return code;
}

// Row n orders product n, but every 2,000th row orders product "HAETTU" (5 rows in all).
std::string benchOrderBook() {
    std::string bytes;
    for (int n = 0; n < kBookRows; ++n) {
        goodsin::OrderBookRecord row;
        row.itemCode = n % 2'000 == 1'000 ? "HAETTU" : benchItemCode(n);
        row.quantity = Currency::fromUnits(n % 50 + 1);
        row.price = Currency::fromRaw(12'500 + n);
        row.orderId = "24" + std::to_string(n % 52);
        const auto encoded = platform::encodeRecord(row);
        bytes.append(encoded.begin(), encoded.end());
    }
    return bytes;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_OrderBookMiddleRowRemoved(benchmark::State& state) {
    testing_support::TestTill t;
    testing_support::ProductDataSet data(t);
    const int32_t supplier = data.addKey("H100");
    const std::string book = goodsin::orderBookPath(*t, supplier);
    const std::string bytes = benchOrderBook();
    const std::string booking = "0/24" + std::to_string(kMiddleRow % 52);
    double removeMs = 0;
    double copyMs = 0;
    for (auto _ : state) {
        testing_support::writeBytes(book, bytes);
        const auto removed = Clock::now();
        core::enterWriteMode(*t);
        goodsin::updateSupplierOrderBook(*t, supplier, benchItemCode(kMiddleRow), booking,
                                         Currency());
        core::leaveWriteMode(*t);
        removeMs += orderBookBenchMs(removed);

        const auto copied = Clock::now();
        bench::replaceSoundly(t->dataFolder + "plain.0TT", readWhole(book));
        copyMs += orderBookBenchMs(copied);
    }
    if (platform::fileLength(book) != static_cast<int64_t>(bytes.size()) - 44) {
        state.SkipWithError("the row was not removed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = removeMs / copyMs;
    std::printf("middle row of %d removed %.3f ms, a plain copy %.3f ms, ratio %.2f\n", kBookRows,
                removeMs / n, copyMs / n, removeMs / copyMs);
    if (removeMs > 3 * copyMs) state.SkipWithError("the removal cost over three plain copies");
}
BENCHMARK(BM_OrderBookMiddleRowRemoved)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_OpenOrderRowsExtracted(benchmark::State& state) {
    testing_support::TestTill t;
    testing_support::ProductDataSet data(t);
    const int32_t supplier = data.addKey("H100");
    t.app.form<goodsin::GoodsReceiptWindow>(*t).akoodi2.setText("100");
    const std::string book = goodsin::orderBookPath(*t, supplier);
    testing_support::writeBytes(book, benchOrderBook());
    const std::string plainRows = t->programFolder + "plain.OST";
    testing_support::writeBytes(plainRows, "");
    double extractMs = 0;
    double readMs = 0;
    std::size_t read = 0;
    for (auto _ : state) {
        const auto extracted = Clock::now();
        if (!goodsin::extractOpenOrderRows(*t, "HAETTU       ")) {
            state.SkipWithError("no rows extracted");
            return;
        }
        extractMs += orderBookBenchMs(extracted);

        const std::string rows = readWhole(goodsin::openOrderRowsPath(*t));
        const auto plain = Clock::now();
        read += readWhole(book).size();
        std::fstream(plainRows, std::ios::binary | std::ios::in | std::ios::out) << rows;
        readMs += orderBookBenchMs(plain);
    }
    benchmark::DoNotOptimize(read);
    if (platform::fileLength(goodsin::openOrderRowsPath(*t)) != 5 * 44) {
        state.SkipWithError("not the five rows");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = extractMs / readMs;
    std::printf("5 open rows of %d extracted %.3f ms, a plain read and write %.3f ms, ratio %.2f\n",
                kBookRows, extractMs / n, readMs / n, extractMs / readMs);
    if (extractMs > 2 * readMs)
        state.SkipWithError("the extract cost over twice the plain read and write");
}
BENCHMARK(BM_OpenOrderRowsExtracted)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
