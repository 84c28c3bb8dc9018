// A handheld file of 10,000 known codes booked into the goods receipt over a register of 100,000
// products (each reading found, shown as the purchase line and posted), next to 10,000 bare
// lookups of the same codes in the same run. The import should stay within five times the
// lookups.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/product_data_set.h"
#include "core/item_index.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/handheld_import.h"
#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using testing_support::TestTill;

constexpr int32_t kHandheldRegister = 100'000;
constexpr int32_t kHandheldReadings = 10'000;

platform::Currency handheldPurchasePrice(int32_t i) {
    return platform::Currency::fromRaw(10'000 + 37 * (i % 5'000));
}

std::string handheldCodeOf(int32_t n) {
    return bench::tillCodeOf(n * (kHandheldRegister / kHandheldReadings));
}

void BM_HandheldImportOverAHundredThousand(benchmark::State& state) {
    TestTill t("01");
    bench::writeTillProducts(t, kHandheldRegister, handheldPurchasePrice);
    t->app = &t.app;
    t->currentModule = '2';
    goodsin::GoodsReceiptWindow& w = t.app.form<goodsin::GoodsReceiptWindow>(*t);
    w.show();
    w.akoodi2.setText("100");
    std::vector<std::string> codes;
    std::string list;
    for (int32_t n = 0; n < kHandheldReadings; ++n) {
        codes.push_back(handheldCodeOf(n));
        std::string padded = codes.back();
        padded.resize(13, ' ');
        list += padded + std::to_string(1 + n % 9) + "\r\n";
    }
    const std::string path = t->workFolder + "KASI.inv";
    double importMs = 0;
    double lookupMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::writeBytes(path, list);
        t->goodsin.goodsReceiptLineCount = 0;
        t->goodsin.supplierLinePosted = false;
        state.ResumeTiming();

        const auto imported = Clock::now();
        goodsin::importGoodsReceiptItems(*t, path);
        importMs = msSince(imported);
        if (t->goodsin.goodsReceiptLineCount != kHandheldReadings || platform::fileExists(path)) {
            state.SkipWithError("the handheld file was not booked whole");
            return;
        }
        const auto looked = Clock::now();
        for (const std::string& code : codes) {
            benchmark::DoNotOptimize(core::findItemByCode(*t, code).recordNumber);
        }
        lookupMs = msSince(looked);
    }
    state.counters["import_ms"] = importMs;
    state.counters["find_item_ms"] = lookupMs;
    state.counters["ratio"] = importMs / lookupMs;
}
BENCHMARK(BM_HandheldImportOverAHundredThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
