// The goods receipt's note save in a register of 100,000 products: 1,000 changed notes, each in
// its own write bracket (the item index searched, the record read again and written), measured
// in the same run beside 1,000 plain rewrites of the same records, one bracket each. The save
// should take at most twice as long.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/limits.h"
#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "goodsin/product_note_save.h"
#include "products/product_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using testing_support::TestTill;

constexpr int32_t kNoteRegisterSize = 100'000;
constexpr int32_t kNotesSaved = 1'000;

// Records spread over the whole register.
int32_t noteRecord(int32_t i) {
    return 1 + static_cast<int32_t>((static_cast<int64_t>(i) * 97'331) % kNoteRegisterSize);
}

void rewriteRecord(TestTill& t, int32_t recordNumber) {
    core::WriteModeScope bracket(*t);
    platform::File& items = t->files.at(core::kItemSlot);
    const auto product = core::readRecord<products::ProductRecord>(items, recordNumber);
    core::writeRecord(items, recordNumber, *product);
    bracket.commit();
}

void BM_ProductNoteSaveBesidePlainRewrites(benchmark::State& state) {
    TestTill t("01");
    bench::writeProducts(t, kNoteRegisterSize);
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    double saving = 0;
    double rewriting = 0;
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        auto start = Clock::now();
        for (int32_t i = 0; i < kNotesSaved; ++i) {
            const std::string code = bench::numbered("P%010d", noteRecord(i) - 1);
            goodsin::saveProductNoteFromGoodsReceipt(
                *t, code, bench::numbered("SAAPUI ERA %d", round * kNotesSaved + i));
        }
        saving += msSince(start);
        start = Clock::now();
        for (int32_t i = 0; i < kNotesSaved; ++i) rewriteRecord(t, noteRecord(i));
        rewriting += msSince(start);
    }
    std::printf(
        "%d note saves among %d products: %.1f ms, %d plain rewrites %.1f ms, ratio %.2f"
        " (limit 2)\n",
        kNotesSaved, kNoteRegisterSize, saving / state.iterations(), kNotesSaved,
        rewriting / state.iterations(), saving / rewriting);
    bench::holdToLimit(state, "note saves / plain rewrites", saving / rewriting, 2);
}
BENCHMARK(BM_ProductNoteSaveBesidePlainRewrites)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
