// A sale's commit on a data folder whose every flush is slow, as on a network share where each is
// a round trip to the server (2 ms and 10 ms added to each flush): how long one till holds the
// writer lock per sale, and how long four and eight tills wait for it, each figure in flushes (its
// time over one flush's). Each till sells 100 flushes' time after its last sale ended, a busy
// shop's pace on so slow a share. The figures are shown, not judged: a commit makes three flushes
// one after another whatever it changed (the journal's before the first change, the data files'
// side by side, the commit mark's), so the lock is held a little over three flushes at best, and
// what that costs on this machine's disk besides the latency added varies with its load.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/flush_latency.h"
#include "core/record_files.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "tests/support/contending_till.h"
#include "tests/support/till_fixture.h"

namespace {

using Steady = std::chrono::steady_clock;

constexpr int kSalesPerTill = 30;
constexpr int kPauseInFlushes = 100;

double millisecondsOf(Steady::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

double percentile(std::vector<double> figures, double fraction) {
    if (figures.empty()) return 0;
    std::sort(figures.begin(), figures.end());
    return figures[static_cast<std::size_t>(fraction * static_cast<double>(figures.size() - 1))];
}

// One flush of a file just changed, as the commit makes them: the median of a few.
double oneFlushMs(const std::string& folder) {
    const std::string path = folder + "flushed";
    std::vector<double> times;
    for (int n = 0; n < 15; ++n) {
        platform::File::openWriteLocked(path).writeAt(0,
                                                      std::string(1, static_cast<char>('a' + n)));
        const auto start = Steady::now();
        platform::flushFile(path);
        times.push_back(millisecondsOf(Steady::now() - start));
    }
    return percentile(times, 0.5);
}

// In the child: sells its sales, each `pauseMs` after the last ended, then writes each sale's wait
// for the writer lock and the time it held the lock (milliseconds).
void sell(const std::string& folder, int tillNumber, double pauseMs) {
    platform::SystemClock clock;
    testing_support::ProcessTill t(folder, "0" + std::to_string(tillNumber), clock);
    std::ofstream out(folder + "waits-" + std::to_string(tillNumber));
    for (int sale = 0; sale < kSalesPerTill; ++sale) {
        const auto asked = Steady::now();
        core::enterWriteMode(*t);
        const auto got = Steady::now();
        testing_support::writeContendedSale(*t, tillNumber, sale);
        core::leaveWriteMode(*t);
        out << millisecondsOf(got - asked) << ' ' << millisecondsOf(Steady::now() - got) << '\n';
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(pauseMs));
    }
    if (!t.boxes.shown().empty()) ::_exit(2);
}

void sellOnSlowFlushes(benchmark::State& state) {
    const auto latency = std::chrono::milliseconds(state.range(0));
    const int tills = static_cast<int>(state.range(1));
    for (auto _ : state) {
        testing_support::TestTill t("99");
        testing_support::prepareContendedFolder(*t);
        const std::string folder = t.folder->path();
        const bench::AddedFlushLatency slow(latency);
        const double flushMs = oneFlushMs(folder);
        std::vector<pid_t> children;
        for (int tillNumber = 1; tillNumber <= tills; ++tillNumber) {
            const pid_t child = ::fork();
            if (child == 0) {
                int status = 0;
                try {
                    sell(folder, tillNumber, kPauseInFlushes * flushMs);
                } catch (...) {
                    status = 1;
                }
                ::_exit(status);
            }
            children.push_back(child);
        }
        bool everyTillEnded = true;
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) everyTillEnded = false;
        }
        if (!everyTillEnded) state.SkipWithError("a till's sales failed or showed a box");
        std::vector<double> waits;
        std::vector<double> holds;
        for (int tillNumber = 1; tillNumber <= tills; ++tillNumber) {
            std::ifstream in(folder + "waits-" + std::to_string(tillNumber));
            for (double wait = 0, held = 0; in >> wait >> held;) {
                waits.push_back(wait / flushMs);
                holds.push_back(held / flushMs);
            }
        }
        const double hold = percentile(holds, 0.5);
        const double waitP99 = percentile(waits, 0.99);
        std::printf(
            "%d ms added to a flush (one flush %.2f ms), %d tills: lock held p50 %.2f, p99 %.2f "
            "flushes; wait p50 %.2f, p99 %.2f, max %.2f flushes\n",
            static_cast<int>(latency.count()), flushMs, tills, hold, percentile(holds, 0.99),
            percentile(waits, 0.5), waitP99, percentile(waits, 1.0));
        state.counters["held (flushes)"] = hold;
        state.counters["wait p99 (flushes)"] = waitP99;
    }
}

}  // namespace

BENCHMARK(sellOnSlowFlushes)
    ->Name("BM_SalesOnSlowFlushes")
    ->ArgNames({"added_ms", "tills"})
    ->ArgsProduct({{2, 10}, {1, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
