// A product code typed into the sale window over a register of a million products: the code and
// Enter into Tkoodi0 until the found product stands in the line fields, next to the bare index
// lookup (findItemByCode) of the same code in the same run. The field must find the product by
// the index, never by scanning the register.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "bench/product_data_set.h"
#include "core/item_index.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::numbered;
using testing_support::TestTill;

constexpr int32_t kProducts = 1'000'000;
constexpr double kScanLimitMs = 5;

std::string codeOf(int32_t i) {
    return bench::tillCodeOf(i);
}

void makeDataSet(TestTill& t) {
    bench::writeTillProducts(t, kProducts, [](int32_t) { return platform::Currency(); });
}

// A fixed walk over the register, the same on every run.
struct Walk {
    uint32_t state = 4711;
    int32_t next() {
        state = state * 1'664'525u + 1'013'904'223u;
        return static_cast<int32_t>(state % kProducts);
    }
};

void BM_ProductCodeEntryOverAMillion(benchmark::State& state) {
    TestTill t("01");
    makeDataSet(t);
    t->currentModule = '0';
    sale::SaleWindow& w = sale::saleWindow(*t);
    w.show();
    Walk walk;
    double fieldMs = 0;
    double lookupMs = 0;
    double slowestFieldMs = 0;
    int64_t entries = 0;
    for (auto _ : state) {
        const int32_t i = walk.next();
        const std::string code = codeOf(i);
        w.Tkoodi0.setFocus();
        const auto typed = Clock::now();
        t.driver.typeText(code + "\r");
        const double ms = msSince(typed);
        if (w.Tnimi.text() != numbered("TUOTE %d", i)) {
            const std::string shown = "the typed code " + code +
                                      " did not reach the line fields: \"" + w.Tnimi.text() +
                                      "\", " + std::to_string(t.boxes.shown().size()) + " boxes";
            state.SkipWithError(shown.c_str());
            break;
        }
        fieldMs += ms;
        slowestFieldMs = std::max(slowestFieldMs, ms);
        t.driver.pressKey(ui::kKeyEscape);

        const auto looked = Clock::now();
        benchmark::DoNotOptimize(core::findItemByCode(*t, code).recordNumber);
        lookupMs += msSince(looked);
        ++entries;
    }
    const double n = static_cast<double>(entries);
    state.counters["field_ms"] = fieldMs / n;
    state.counters["slowest_field_ms"] = slowestFieldMs;
    state.counters["find_item_ms"] = lookupMs / n;
    state.counters["ratio"] = fieldMs / lookupMs;
    if (slowestFieldMs > kScanLimitMs) state.SkipWithError("a code entry took over 5 ms");
}
BENCHMARK(BM_ProductCodeEntryOverAMillion)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
