// The spare-part price list and the sales price from goods receipt at the size of a large
// register, each measured in one run beside the same work on a small one: a part looked up in an
// index of 1,000,000 parts beside one of 1,000 (at most 1.5 times as long: the index is searched
// in place, and the list read for the part found only), and a sales price changed in a register
// of 100,000 products beside one of 1,000 (at most 1.5 times as long).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/limits.h"
#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/currency.h"
#include "products/sales_price_change.h"
#include "products/spare_part_price_list.h"
#include "tests/support/price_list_files.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using testing_support::TestTill;

constexpr int32_t kLargePriceList = 1'000'000;
constexpr int32_t kSmallPriceList = 1'000;
constexpr int32_t kLargeRegister = 100'000;
constexpr int32_t kSmallRegister = 1'000;

void openDataSet(TestTill& t) {
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
}

// A data set of `registerSize` products and a price list of `parts` parts numbered 10, 20 ...,
// the list's folder named by "Data" of section "Zovi"; returns the code of its middle part, which
// the first lookup has made a product already.
std::string withPriceList(TestTill& t, int32_t registerSize, int32_t parts) {
    bench::writeProducts(t, registerSize);
    openDataSet(t);
    std::vector<testing_support::PriceListPart> list;
    list.reserve(static_cast<std::size_t>(parts));
    for (int32_t i = 0; i < parts; ++i) {
        list.push_back({10 * (i + 1), bench::numbered("OSA %d", i), 'A', 10.0f + i % 100});
    }
    const std::string folder = t.folder->subfolder("zovi");
    testing_support::writePriceList(folder, list);
    t->registry.set("Zovi", "Data", folder);
    const std::string code = bench::numbered("\xa7%d", 10 * (parts / 2));
    products::lookUpSparePartCode(*t, code);
    return code;
}

double lookUpMs(TestTill& t, const std::string& code) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(products::lookUpSparePartCode(*t, code));
    return msSince(start);
}

void BM_SparePartLookup(benchmark::State& state) {
    TestTill large("01");
    TestTill small("01");
    const std::string largeCode = withPriceList(large, kSmallRegister, kLargePriceList);
    const std::string smallCode = withPriceList(small, kSmallRegister, kSmallPriceList);
    double inLarge = 0;
    double inSmall = 0;
    for (auto _ : state) {
        inLarge += lookUpMs(large, largeCode);
        inSmall += lookUpMs(small, smallCode);
    }
    std::printf("spare part lookup: %d parts %.3f ms, %d parts %.3f ms, ratio %.2f (limit 1.5)\n",
                kLargePriceList, inLarge / state.iterations(), kSmallPriceList,
                inSmall / state.iterations(), inLarge / inSmall);
    bench::holdToLimit(state, "lookup in the large list / in the small", inLarge / inSmall, 1.5);
}
BENCHMARK(BM_SparePartLookup)->Unit(benchmark::kMillisecond)->Iterations(200);

double priceChangeMs(TestTill& t, const std::string& code, int64_t cents) {
    const auto start = Clock::now();
    products::changeSalesPriceFromPurchase(*t, code, platform::Currency::fromRaw(cents * 100));
    return msSince(start);
}

void BM_SalesPriceFromPurchase(benchmark::State& state) {
    TestTill large("01");
    TestTill small("01");
    bench::writeProducts(large, kLargeRegister);
    openDataSet(large);
    bench::writeProducts(small, kSmallRegister);
    openDataSet(small);
    const std::string largeCode = bench::numbered("P%010d", kLargeRegister / 2);
    const std::string smallCode = bench::numbered("P%010d", kSmallRegister / 2);
    double inLarge = 0;
    double inSmall = 0;
    int64_t cents = 1000;
    for (auto _ : state) {
        ++cents;
        inLarge += priceChangeMs(large, largeCode, cents);
        inSmall += priceChangeMs(small, smallCode, cents);
    }
    std::printf(
        "sales price change: %d products %.3f ms, %d products %.3f ms, ratio %.2f "
        "(limit 1.5)\n",
        kLargeRegister, inLarge / state.iterations(), kSmallRegister, inSmall / state.iterations(),
        inLarge / inSmall);
    bench::holdToLimit(state, "price change in the large register / in the small",
                       inLarge / inSmall, 1.5);
}
BENCHMARK(BM_SalesPriceFromPurchase)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
