// Products shown in the goods receipt as the next purchase line over a register of 100,000: the
// index lookup (findItemByCode) and the found-item display, which works the line back from the
// average price by laskey, next to the same lookups alone in the same run. The display should
// stay within three times the bare lookup.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/product_data_set.h"
#include "core/item_index.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "products/found_item_display.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::numbered;
using testing_support::TestTill;

constexpr int32_t kRegister = 100'000;
constexpr int32_t kShown = 10'000;

// Every product with a purchase price, so that the line has something to work back.
platform::Currency purchasePriceOf(int32_t i) {
    return platform::Currency::fromRaw(10'000 + 37 * (i % 5'000));
}

void BM_GoodsReceiptDisplayOverAHundredThousand(benchmark::State& state) {
    TestTill t("01");
    bench::writeTillProducts(t, kRegister, purchasePriceOf);
    t->currentModule = '2';
    goodsin::GoodsReceiptWindow& w = t.app.form<goodsin::GoodsReceiptWindow>(*t);
    w.show();
    // A voucher open for a supplier: the display adds to it.
    w.akoodi2.setText("100");
    t->goodsin.supplierLinePosted = true;
    w.showLinePercent(goodsin::GoodsReceiptWindow::LinePercent::Purchase, "10 %");
    w.showLinePercent(goodsin::GoodsReceiptWindow::LinePercent::Annual, "5 %");
    double displayMs = 0;
    double lookupMs = 0;
    for (auto _ : state) {
        displayMs = 0;
        lookupMs = 0;
        for (int32_t n = 0; n < kShown; ++n) {
            const std::string code = bench::tillCodeOf(n * (kRegister / kShown));
            const auto shown = Clock::now();
            core::holdFoundItem(*t, core::findItemByCode(*t, code));
            products::showFoundItem(*t);
            displayMs += msSince(shown);
            if (w.osto[3].text().empty() || w.TNIMI2.text().rfind("TUOTE", 0) != 0) {
                state.SkipWithError("a product did not reach the purchase line");
                return;
            }
            const auto looked = Clock::now();
            benchmark::DoNotOptimize(core::findItemByCode(*t, code).recordNumber);
            lookupMs += msSince(looked);
        }
    }
    state.counters["display_ms"] = displayMs;
    state.counters["find_item_ms"] = lookupMs;
    state.counters["ratio"] = displayMs / lookupMs;
}
BENCHMARK(BM_GoodsReceiptDisplayOverAHundredThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
