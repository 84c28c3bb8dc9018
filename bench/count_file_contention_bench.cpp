// A count file of 100,000 lines over 10,000 products imported by a till on the system clock while
// four tills, each a process of its own, sell flat out on the same data folder: the import within
// 5 s, and no seller waiting for the writer lock more than 0.1 s meanwhile. Beside it what the
// same sellers wait for one another on the same data set with no import, for what of their wait
// is the import's.

#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/limits.h"
#include "bench/lock_watch.h"
#include "bench/product_data_set.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "products/inventory_count_files.h"
#include "products/product_window.h"
#include "tests/support/contending_till.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using Steady = std::chrono::steady_clock;

constexpr int32_t kCountedProducts = 10'000;
constexpr int32_t kCountFileLines = 100'000;
constexpr int kSellingTills = 4;
constexpr double kImportLimitMs = 5000;
constexpr double kSellerWaitLimitMs = 100;
// How long the sellers sell alone first, for what they wait for one another.
constexpr auto kAloneTime = std::chrono::seconds(3);

// A flag the parent raises once the import is over, in memory the forked sellers share.
class SharedStop {
  public:
    SharedStop()
        : flag_(static_cast<std::atomic<bool>*>(::mmap(nullptr, sizeof(std::atomic<bool>),
                                                       PROT_READ | PROT_WRITE,
                                                       MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        new (flag_) std::atomic<bool>(false);
    }
    ~SharedStop() { ::munmap(flag_, sizeof(std::atomic<bool>)); }
    SharedStop(const SharedStop&) = delete;
    SharedStop& operator=(const SharedStop&) = delete;

    void raise() { flag_->store(true); }
    bool raised() const { return flag_->load(); }

  private:
    std::atomic<bool>* flag_;
};

std::string waitsFileOf(const std::string& folder, int tillNumber) {
    return folder + "seller-waits-" + std::to_string(tillNumber);
}

// In the child: sells back to back until the stop is raised, then writes each commit's wait for
// the writer lock (microseconds), a line each, after the count of boxes the till showed.
void sellUntilStopped(const std::string& folder, int tillNumber, const SharedStop& stop) {
    platform::SystemClock clock;
    testing_support::ProcessTill t(folder, "0" + std::to_string(tillNumber), clock);
    std::vector<int64_t> waits;
    std::vector<int64_t> holds;
    for (int sale = 0; !stop.raised(); ++sale) {
        const auto asked = Steady::now();
        core::enterWriteMode(*t);
        const auto got = Steady::now();
        waits.push_back(std::chrono::duration_cast<std::chrono::microseconds>(got - asked).count());
        testing_support::writeContendedSale(*t, tillNumber, sale);
        core::leaveWriteMode(*t);
        holds.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - got).count());
    }
    t->files.closeAll();
    std::ofstream out(waitsFileOf(folder, tillNumber));
    out << t.boxes.shown().size() << '\n';
    for (std::size_t n = 0; n < waits.size(); ++n) out << waits[n] << ' ' << holds[n] << '\n';
}

double percentileMs(const std::vector<int64_t>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return static_cast<double>(sorted[at]) / 1000.0;
}

// The counted products and the sellers' data set in one folder: the sellers' brackets create
// products of codes of their own among the counted ones; the files are closed again.
void writeSharedDataSet(testing_support::TestTill& t) {
    bench::writeProducts(t, kCountedProducts);
    testing_support::prepareContendedFolder(*t);
}

// 100,000 count lines, ten of each product, in the order a counter walks the shelves round.
std::string countFileLines() {
    std::string counts;
    for (int32_t n = 0; n < kCountFileLines; ++n) {
        std::string code = bench::numbered("P%010d", n % kCountedProducts);
        code.resize(13, ' ');
        counts += code + "1\r\n";
    }
    return counts;
}

// Whether every counted product holds its ten counts of one.
bool everyCountStored(core::Till& till) {
    core::manageDataFiles(till, 0);
    for (int32_t n = 0; n < kCountedProducts; ++n) {
        if (core::holdFoundItem(till, core::findItemByCode(till, bench::numbered("P%010d", n))) ==
                0 ||
            till.currentProduct.stockQuantity != platform::Currency::fromUnits(10)) {
            return false;
        }
    }
    return true;
}

// What the selling tills met: every commit's wait for the lock and the time it held it, and the
// boxes they were shown.
struct SellersMet {
    std::vector<int64_t> waits;
    std::vector<int64_t> holds;
    std::size_t told = 0;
    bool ended = true;
};

// Four selling tills started on the folder, `work` run beside them, and the sellers stopped.
SellersMet sellBeside(const std::string& folder, const std::function<void()>& work) {
    SharedStop stop;
    std::vector<pid_t> sellers;
    for (int tillNumber = 1; tillNumber <= kSellingTills; ++tillNumber) {
        const pid_t child = ::fork();
        if (child == 0) {
            int status = 0;
            try {
                sellUntilStopped(folder, tillNumber, stop);
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        sellers.push_back(child);
    }
    work();
    stop.raise();
    SellersMet met;
    for (const pid_t child : sellers) {
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) met.ended = false;
    }
    for (int tillNumber = 1; tillNumber <= kSellingTills; ++tillNumber) {
        std::ifstream in(waitsFileOf(folder, tillNumber));
        std::size_t shown = 0;
        in >> shown;
        met.told += shown;
        for (int64_t wait = 0, held = 0; in >> wait >> held;) {
            met.waits.push_back(wait);
            met.holds.push_back(held);
        }
    }
    std::sort(met.waits.begin(), met.waits.end());
    std::sort(met.holds.begin(), met.holds.end());
    return met;
}

void printSellers(const char* beside, const SellersMet& met) {
    std::printf(
        "  %d tills selling flat out %s: %zu commits waited p50 %.2f ms, p99 %.2f ms, longest "
        "%.2f ms; each held the lock p50 %.2f ms, p99 %.2f ms, longest %.2f ms\n",
        kSellingTills, beside, met.waits.size(), percentileMs(met.waits, 0.5),
        percentileMs(met.waits, 0.99), percentileMs(met.waits, 1.0), percentileMs(met.holds, 0.5),
        percentileMs(met.holds, 0.99), percentileMs(met.holds, 1.0));
}

void BM_CountFileBesideFourSellingTills(benchmark::State& state) {
    for (auto _ : state) {
        // What the sellers wait for one another on the data set, with no import beside them.
        SellersMet alone;
        {
            testing_support::TestTill t("05");
            writeSharedDataSet(t);
            alone = sellBeside(t.folder->path(), [] { std::this_thread::sleep_for(kAloneTime); });
        }
        testing_support::TestTill t("05");
        writeSharedDataSet(t);
        testing_support::writeBytes(t->workFolder + "laskenta.inv", countFileLines());
        double importMs = 0;
        bool importWhole = false;
        const SellersMet beside = sellBeside(t.folder->path(), [&] {
            bench::SystemClockTill till(t);
            core::manageDataFiles(*till, 0);
            till->currentModule = '1';
            t.app.form<products::ProductWindow>(*till);
            const auto start = bench::Clock::now();
            products::importInventoryCountFiles(*till);
            importMs = bench::msSince(start);
            importWhole = !platform::fileExists(t->workFolder + "laskenta.inv") &&
                          !products::inventoryReceiptLeft(*till) && t.boxes.shown().empty() &&
                          everyCountStored(*till);
            till->files.closeAll();
        });
        std::printf(
            "count file of %d lines over %d products beside %d tills selling flat out: import "
            "%.0f ms (limit %.0f), the sellers' longest wait %.2f ms (limit %.0f)\n",
            kCountFileLines, kCountedProducts, kSellingTills, importMs, kImportLimitMs,
            percentileMs(beside.waits, 1.0), kSellerWaitLimitMs);
        printSellers("beside the import", beside);
        printSellers("alone", alone);
        if (!alone.ended || !beside.ended || alone.told + beside.told != 0) {
            state.SkipWithError("a seller's work failed");
        } else if (!importWhole) {
            state.SkipWithError("the import left work or told a box");
        } else {
            bench::holdToLimit(state, "count file beside sellers (ms)", importMs, kImportLimitMs);
            bench::holdToLimit(state, "a seller's longest wait (ms)",
                               percentileMs(beside.waits, 1.0), kSellerWaitLimitMs);
        }
    }
}
BENCHMARK(BM_CountFileBesideFourSellingTills)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
