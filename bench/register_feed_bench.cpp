// The data that reaches the register without typing, each measured in one run beside the plain
// work it rests on: the product feed of 10,000 new products beside 10,000 saves of the same
// values typed straight into the product window in one bracket (at most twice as long; the feed
// takes its lines many to a bracket, and a second import beside another till asking for the writer
// lock all along gives the longest that till waited, under 0.1 s); a count file of 100,000
// lines over 10,000 products beside the 10,000 saves of the merged counts (at most twice); the
// widening of 1,000,000 item records beside a plain copy of the file (at most three times).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/limits.h"
#include "bench/lock_watch.h"
#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/entry_fields.h"
#include "core/item_index.h"
#include "core/item_record_length.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "products/inventory_count_files.h"
#include "products/product_import.h"
#include "products/product_save.h"
#include "products/product_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using testing_support::TestTill;

constexpr int32_t kFeedProducts = 10'000;
constexpr int32_t kCountLines = 100'000;
constexpr int32_t kConvertedRecords = 1'000'000;

// A data set of `products` products; its files are not opened.
void writeFeedRegister(TestTill& t, int32_t products) {
    bench::writeProducts(t, products);
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
}

// The data set opened by `till`, with the product window of `app` loaded for it.
products::ProductWindow& openFeedRegister(core::Till& till, ui::Application& app) {
    core::manageDataFiles(till, 0);
    till.app = &app;
    till.defaultVatRateText = "24";
    till.currentModule = '1';
    return app.form<products::ProductWindow>(till);
}

products::ProductWindow& feedRegister(TestTill& t, int32_t products) {
    writeFeedRegister(t, products);
    return openFeedRegister(*t, t.app);
}

std::string feedCode(int32_t n) {
    return bench::numbered("N%09d", n);
}

// The feed imported as at a login, by a till on the system clock; with `waits` beside another till
// asking for the writer lock all along. Returns the milliseconds taken.
double importFeed(bench::LockWatcher::Waits* waits) {
    TestTill t("01");
    writeFeedRegister(t, 1);
    std::string feed;
    for (int32_t n = 0; n < kFeedProducts; ++n) {
        feed += feedCode(n) + "\tTUOTE " + std::to_string(n) +
                "\tKPL\t24\t12,50\t\t5\t1\t6\tG1\tC1\t\t\t\t\t\t\t\r\n";
    }
    testing_support::writeBytes(t->dataFolder + products::kProductImportFile, feed);
    std::optional<bench::LockWatcher> watcher;
    if (waits != nullptr) watcher.emplace(t.folder->path());
    bench::SystemClockTill till(t);
    openFeedRegister(*till, t.app);
    const auto start = Clock::now();
    products::importProducts(*till);
    const double ms = msSince(start);
    if (watcher) *waits = watcher->stop();
    return ms;
}

void BM_ProductFeedBesideDirectSaves(benchmark::State& state) {
    double importing = 0;
    double saving = 0;
    bench::LockWatcher::Waits waits;
    for (auto _ : state) {
        importing += importFeed(nullptr);
        importFeed(&waits);
        {
            TestTill t("01");
            products::ProductWindow& w = feedRegister(t, 1);
            const auto start = Clock::now();
            core::WriteModeScope bracket(*t);
            for (int32_t n = 0; n < kFeedProducts; ++n) {
                core::holdFoundItem(*t, core::findItemByCode(*t, feedCode(n)));
                w.Tkoodi1.setText(feedCode(n));
                w.TNIMI1.setText("TUOTE " + std::to_string(n));
                const char* fields[] = {"G1", "C1", "12.50", "KPL", "24", "6.00", "5", "1.00"};
                for (int f = 0; f <= products::kAlertLimitField; ++f) w.tryh[f].setText(fields[f]);
                // No supplier named, as in the feed's lines.
                w.supplierCode.reset();
                t->currentModule = products::kProductImportModule;
                products::saveProductFromForm(*t, w);
                t->currentModule = '1';
                w.tuolista.clear();
                core::clearEntryFields(*t);
            }
            bracket.commit();
            saving += msSince(start);
        }
    }
    std::printf(
        "feed of %d new products %.0f ms, direct saves %.0f ms, ratio %.2f; another till's "
        "longest wait for the lock during it %.1f ms (%d brackets)\n",
        kFeedProducts, importing / state.iterations(), saving / state.iterations(),
        importing / saving, waits.longestMs, waits.brackets);
    bench::holdToLimit(state, "feed / direct saves", importing / saving, 2);
    bench::holdToLimit(state, "another till's longest wait (ms)", waits.longestMs, 100);
}
BENCHMARK(BM_ProductFeedBesideDirectSaves)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CountFileBesideMergedSaves(benchmark::State& state) {
    double applying = 0;
    double saving = 0;
    for (auto _ : state) {
        {
            TestTill t("01");
            feedRegister(t, kFeedProducts);
            std::string counts;
            for (int32_t n = 0; n < kCountLines; ++n) {
                std::string code = bench::numbered("P%010d", n % kFeedProducts);
                code.resize(13, ' ');
                counts += code + "1\r\n";
            }
            testing_support::writeBytes(t->workFolder + "laskenta.inv", counts);
            const auto start = Clock::now();
            products::importInventoryCountFiles(*t);
            applying += msSince(start);
        }
        {
            TestTill t("01");
            products::ProductWindow& w = feedRegister(t, kFeedProducts);
            const auto start = Clock::now();
            for (int32_t n = 0; n < kFeedProducts; ++n) {
                std::string line = bench::numbered("P%010d", n);
                line.resize(13, ' ');
                products::applyInventoryCountLine(*t, w, line + "           10");
            }
            saving += msSince(start);
        }
    }
    std::printf(
        "count file of %d lines over %d products %.0f ms (under 5000), merged saves %.0f ms, "
        "ratio %.2f\n",
        kCountLines, kFeedProducts, applying / state.iterations(), saving / state.iterations(),
        applying / saving);
    bench::holdToLimit(state, "count file (ms)", applying / state.iterations(), 5000);
    bench::holdToLimit(state, "count file / merged saves", applying / saving, 2);
}
BENCHMARK(BM_CountFileBesideMergedSaves)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ItemRecordWideningBesideACopy(benchmark::State& state) {
    double converting = 0;
    double copying = 0;
    for (auto _ : state) {
        TestTill t("01");
        feedRegister(t, 1);
        t->files.closeAll();
        const std::string old(
            static_cast<std::size_t>(core::kOldItemRecordLength) * kConvertedRecords, 'x');
        testing_support::writeBytes(t->dataFolder + "DALMO.002", old);
        testing_support::writeBytes(t->dataFolder + "DALMO.003", "");
        {
            const auto start = Clock::now();
            std::filesystem::copy_file(t->dataFolder + "DALMO.002", t->dataFolder + "KOPIO.002");
            platform::flushFile(t->dataFolder + "KOPIO.002");
            copying += msSince(start);
        }
        t->dataFolder = t->workFolder;
        const auto start = Clock::now();
        core::WriteModeScope bracket(*t);
        core::convertItemRecordLength(*t);
        bracket.commit();
        converting += msSince(start);
    }
    std::printf("widening %d item records %.0f ms, plain copy %.0f ms, ratio %.2f\n",
                kConvertedRecords, converting / state.iterations(), copying / state.iterations(),
                converting / copying);
    bench::holdToLimit(state, "widening / plain copy", converting / copying, 3);
}
BENCHMARK(BM_ItemRecordWideningBesideACopy)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
