// The file statistics of the settings over 1,000,000 items and 200,000 keys beside, in the same
// run, a plain sequential read of DALMO.002 and DALMO.006 that decodes each record: the count
// should take at most twice as long as the plain read, as it reads each file once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "admin/file_statistics.h"
#include "admin/settings_window.h"
#include "bench/product_data_set.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/file.h"
#include "products/product_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::bytesOf;
using testing_support::TestTill;

constexpr int32_t kItems = 1'000'000;
constexpr int32_t kKeys = 200'000;

// Fills both files with the same content on every call. The items go out in blocks to keep memory
// small, while the far fewer keys are built as one string.
void writeStatisticsData(TestTill& t) {
    {
        // The surrounding block closes this handle before manageDataFiles runs on the same folder.
        platform::File items =
            platform::File::open(t.folder->file("DALMO.002"), platform::Access::ReadWrite,
                                 platform::Share::DenyNone, platform::Create::IfMissing);
        products::ProductRecord product;
        product.name = "TUOTE";
        std::string block;
        int64_t at = 0;
        for (int32_t i = 0; i < kItems; ++i) {
            product.code = bench::numbered("P%010d", i);
            // Cycles through 0, 1 and 2, so a third of the items have no limit above zero.
            product.alertLimit = i % 3;
            block += bytesOf(product);
            // Writes whenever about 4 MiB have gathered. The second condition writes the remainder
            // after the last item; without it the file would end at the last full block.
            if (block.size() >= (1u << 22) || i + 1 == kItems) {
                items.writeAt(at, block);
                // The byte offset of the next block. It must advance before the block is cleared,
                // as it is taken from the block's size.
                at += static_cast<int64_t>(block.size());
                block.clear();
            }
        }
    }
    std::string keys;
    const char types[] = "ACRSHGD";
    for (int32_t i = 0; i < kKeys; ++i) {
        core::KeyRecord key;
        // Record numbers start at 1 while the loop starts at 0.
        key.recordNumber = i + 1;
        // Seven letters take turns; the modulus must match their count, as the array also holds
        // the closing null. A key is a letter and nine digits: i = 8 gives "C000000008".
        key.key = std::string(1, types[i % 7]) + bench::numbered("%09d", i);
        // Every fifth key is marked passive, 40,000 of the 200,000.
        key.passiveFlag = i % 5 == 0 ? "1" : " ";
        keys += bytesOf(key);
    }
    testing_support::writeBytes(t.folder->file("DALMO.006"), keys);
    core::manageDataFiles(*t, 0);
}

// The plain read: every record of both files decoded, front to back.
int64_t readPlainly(TestTill& t) {
    // Adds up one decoded value per record and is returned, so the decoding has a visible result
    // and cannot be optimized away.
    int64_t seen = 0;
    const platform::File& items = t->files.at(core::kItemSlot);
    core::RecordReader<products::ProductRecord> itemReader(
        items, 1, core::recordCount(items, products::ProductRecord::kSize));
    products::ProductRecord product;
    int32_t number = 0;
    while (itemReader.next(product, number)) seen += product.alertLimit;
    const platform::File& keys = t->files.at(core::kKeyIndexSlot);
    core::RecordReader<core::KeyRecord> keyReader(keys, 1,
                                                  core::recordCount(keys, core::KeyRecord::kSize));
    core::KeyRecord key;
    while (keyReader.next(key, number)) seen += key.isPassive() ? 1 : 0;
    return seen;
}

// Takes any callable and runs it once; what the work produces is left to the caller to keep.
double secondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FileStatisticsBesideAPlainRead(benchmark::State& state) {
    TestTill t("01");
    writeStatisticsData(t);
    // Made once, outside the timed rounds, so building the window is not part of the count's
    // figure.
    auto& window = t.app.form<admin::SettingsWindow>(*t);
    double countSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        // The plain read goes first in each round, so the count that follows finds pages it has
        // just brought into the system's cache.
        plainSeconds += secondsOf([&] { benchmark::DoNotOptimize(readPlainly(t)); });
        countSeconds += secondsOf([&] { admin::countFileStatistics(*t, window); });
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["count_ms"] = countSeconds / runs * 1e3;
    state.counters["plain_read_ms"] = plainSeconds / runs * 1e3;
    // Compared with the limit of 2 that the limits table holds under this benchmark's name.
    state.counters["ratio"] = countSeconds / plainSeconds;
}
// Three rounds share one data set, as writing 1,200,000 records anew for each would take long
// without adding to the figures.
BENCHMARK(BM_FileStatisticsBesideAPlainRead)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
