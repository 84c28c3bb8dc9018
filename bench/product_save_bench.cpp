// The product save at the size of a large register: a group change that leaves the old group
// unused among 1,000,000 products walks the whole item file to find that out, and is measured
// next to a plain front-to-back read of DALMO.002 in the same run (at most twice as long); a
// notes-only save is measured next to one findItemByCode, the lookup it starts with (ratio
// printed).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/limits.h"
#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "products/product_record.h"
#include "products/product_save.h"
#include "products/product_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using testing_support::TestTill;

constexpr int32_t kRegisterSize = 1'000'000;
constexpr int32_t kChangedProduct = kRegisterSize / 2;

// The register with the groups G1 and G2, product kChangedProduct alone in G1, shown in the
// product window.
products::ProductWindow& registerShown(TestTill& t) {
    bench::writeProducts(t, kRegisterSize);
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    t->app = &t.app;
    t->currentModule = '1';
    {
        core::WriteModeScope bracket(*t);
        const int32_t g1 = core::findOrCreateKeyRecord(*t, "RG1");
        core::findOrCreateKeyRecord(*t, "RG2");
        auto product = core::readRecord<products::ProductRecord>(t->files.at(core::kItemSlot),
                                                                 kChangedProduct);
        product->groupKeyRecord = g1;
        core::writeRecord(t->files.at(core::kItemSlot), kChangedProduct, *product);
        bracket.commit();
    }
    auto& window = t.app.form<products::ProductWindow>(*t);
    core::holdFoundItem(*t,
                        core::findItemByCode(*t, bench::numbered("P%010d", kChangedProduct - 1)));
    window.showFoundItem(*t);
    return window;
}

double saveMs(TestTill& t, products::ProductWindow& window) {
    const auto start = Clock::now();
    core::WriteModeScope bracket(*t);
    products::saveProductFromForm(*t, window);
    bracket.commit();
    return msSince(start);
}

double readItemsPlainly(TestTill& t) {
    const auto start = Clock::now();
    const platform::File& items = t->files.at(core::kItemSlot);
    core::RecordReader<products::ProductRecord> reader(
        items, 1, core::recordCount(items, products::ProductRecord::kSize));
    products::ProductRecord product;
    int32_t number = 0;
    int64_t listed = 0;
    while (reader.next(product, number)) listed += product.alertLimit;
    benchmark::DoNotOptimize(listed);
    return msSince(start);
}

void BM_GroupChangeLeavingTheOldGroupUnused(benchmark::State& state) {
    TestTill t("01");
    products::ProductWindow& window = registerShown(t);
    double saving = 0;
    double reading = 0;
    bool toG2 = true;
    for (auto _ : state) {
        window.tryh[products::kGroupField].setText(toG2 ? "G2" : "G1");
        toG2 = !toG2;
        saving += saveMs(t, window);
        reading += readItemsPlainly(t);
    }
    std::printf("group change among %d products: save %.1f ms, plain read %.1f ms, ratio %.2f\n",
                kRegisterSize, saving / state.iterations(), reading / state.iterations(),
                saving / reading);
    bench::holdToLimit(state, "group change / plain read", saving / reading, 2);
}
BENCHMARK(BM_GroupChangeLeavingTheOldGroupUnused)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_NotesOnlySave(benchmark::State& state) {
    TestTill t("01");
    products::ProductWindow& window = registerShown(t);
    const std::string code = bench::numbered("P%010d", kChangedProduct - 1);
    double saving = 0;
    double finding = 0;
    int64_t n = 0;
    for (auto _ : state) {
        window.mpanot.setText(bench::numbered("MUISTIINPANO %d", static_cast<int32_t>(++n)));
        saving += saveMs(t, window);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(core::findItemByCode(*t, code).recordNumber);
        finding += msSince(start);
    }
    std::printf("notes-only save %.3f ms, findItemByCode %.3f ms, ratio %.1f\n",
                saving / state.iterations(), finding / state.iterations(), saving / finding);
}
BENCHMARK(BM_NotesOnlySave)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
