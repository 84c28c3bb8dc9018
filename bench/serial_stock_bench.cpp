// Serial stock and stock per store at their sizes: a serial sold and returned over a stock of
// 10,000 serials, next to reading and rewriting that file plainly in the same run, as safely as
// other tills reading it need (written under a work name and flushed, renamed, the folder flushed)
// and with the log line appended and flushed (the movement adds its write bracket: at most three
// times the plain pass); and the stock per store of 24 stores filled from a stock table of a
// million records, next to 24 binary searches of an item index of that size (each store one
// bisection, at most twice).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/index_entry.h"
#include "core/item_index.h"
#include "core/outside_file_work.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "platform/file.h"
#include "products/product_record.h"
#include "products/serial_stock.h"
#include "products/store_stocks_dialog.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::numbered;
using testing_support::bytesOf;
using testing_support::TestTill;

constexpr int32_t kSerials = 10'000;
constexpr int32_t kStockRecords = 1'000'000;
constexpr int32_t kStores = 24;
constexpr int32_t kItemRecords = 1000;

void openDataSet(TestTill& t) {
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
}

void BM_SerialSaleAndReturnOverTenThousand(benchmark::State& state) {
    TestTill t("01");
    openDataSet(t);
    std::string stock;
    for (int32_t i = 0; i < kSerials; ++i) stock += numbered("SN%08d", i) + "\r\n";
    const std::string path = t->dataFolder + "3003.SER";
    const std::string plainLog = t->dataFolder + "PLAIN.LOG";
    testing_support::writeBytes(path, stock);
    double movementMs = 0;
    double plainMs = 0;
    int64_t movements = 0;
    int32_t next = 0;
    for (auto _ : state) {
        const std::string serial = numbered("SN%08d", next);
        next = (next + 7919) % kSerials;
        const auto moved = Clock::now();
        products::updateSerialStockAtSale(*t, 1, "3003", "M000001-001\t05.03.2025", serial);
        products::updateSerialStockAtSale(*t, -1, "3003", "M000002-001\t05.03.2025", serial);
        movementMs += msSince(moved);

        // The same two passes plainly: the file read into lines and put back whole, the log line
        // appended.
        const auto plain = Clock::now();
        for (int pass = 0; pass < 2; ++pass) {
            const auto lines = core::splitTextLines(platform::File::openSharedRead(path).readAll());
            std::string content;
            for (const std::string& line : lines) content += line + "\r\n";
            bench::replaceSoundly(path, content);
            core::appendAtLength(plainLog, std::max<int64_t>(platform::fileLength(plainLog), 0),
                                 "M000001-001\t05.03.2025\t-\t" + serial + "\r\n");
        }
        plainMs += msSince(plain);
        movements += 2;
    }
    const double n = static_cast<double>(movements);
    state.counters["movement_ms"] = movementMs / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["ratio"] = movementMs / plainMs;
    std::printf("serial movement %.3f ms, plain pass %.3f ms, ratio %.2f\n", movementMs / n,
                plainMs / n, movementMs / plainMs);
    if (testing_support::readBytes(path) != stock) state.SkipWithError("the stock changed");
    if (movementMs > 3 * plainMs) state.SkipWithError("a movement cost over three plain passes");
}
BENCHMARK(BM_SerialSaleAndReturnOverTenThousand)->Iterations(100)->Unit(benchmark::kMillisecond);

// Varasto.Dat sorted by code and store; DALMO.001 as many sorted entries over a few products.
void writeStoreTables(TestTill& t) {
    std::string names;
    for (int32_t store = 1; store <= kStores; ++store) names += numbered("Myymala %-5d\r\n", store);
    testing_support::writeBytes(t->dataFolder + "Varasto.Lst", names);
    std::ofstream table(t->dataFolder + "Varasto.Dat", std::ios::binary);
    std::ofstream index(t.folder->file("DALMO.001"), std::ios::binary);
    for (int32_t i = 0; i < kStockRecords; ++i) {
        const int32_t product = i / kStores;
        const int32_t store = i % kStores + 1;
        std::string record = numbered("P%010d  ", product) + numbered("%03d", store);
        const int64_t raw = (i % 97) * 10'000LL;
        for (int byte = 0; byte < 8; ++byte)
            record += static_cast<char>((raw >> (8 * byte)) & 0xFF);
        table << record;
        core::IndexEntryRecord entry;
        entry.key = numbered("P%011d", i);
        entry.recordNumber = i % kItemRecords + 1;
        index << bytesOf(entry);
    }
    std::ofstream items(t.folder->file("DALMO.002"), std::ios::binary);
    for (int32_t i = 0; i < kItemRecords; ++i) items << bytesOf(products::ProductRecord{});
}

void BM_StoreStocksOverAMillionRecords(benchmark::State& state) {
    TestTill t("01");
    openDataSet(t);
    t->files.closeAll();
    writeStoreTables(t);
    core::manageDataFiles(*t, 0);
    products::StoreStocksDialog& dialog = t.app.form<products::StoreStocksDialog>(*t);
    double fillMs = 0;
    double searchMs = 0;
    uint32_t walk = 4711;
    for (auto _ : state) {
        walk = walk * 1'664'525u + 1'013'904'223u;
        const int32_t product = static_cast<int32_t>(walk % (kStockRecords / kStores));
        dialog.productCode = numbered("P%010d", product);
        const auto filled = Clock::now();
        dialog.haemuut();
        fillMs += msSince(filled);
        if (dialog.Lista.listCount() != kStores) {
            state.SkipWithError("a store is missing");
            break;
        }
        const auto searched = Clock::now();
        for (int32_t store = 0; store < kStores; ++store) {
            benchmark::DoNotOptimize(
                core::findItemByCode(*t, numbered("P%011d", product * kStores + store))
                    .recordNumber);
        }
        searchMs += msSince(searched);
    }
    state.counters["fill_ms"] = fillMs / static_cast<double>(state.iterations());
    state.counters["searches_ms"] = searchMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = fillMs / searchMs;
    std::printf("store stocks %.3f ms, 24 index searches %.3f ms, ratio %.2f\n",
                fillMs / static_cast<double>(state.iterations()),
                searchMs / static_cast<double>(state.iterations()), fillMs / searchMs);
    if (fillMs > 2 * searchMs) state.SkipWithError("the fill cost over twice the searches");
}
BENCHMARK(BM_StoreStocksOverAMillionRecords)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
