// Tills of separate processes contending for the writer lock of one data folder: how long a
// commit waits for the lock. Four and eight tills selling back to back, and one till posting a
// batch of brackets back to back beside three cashiers selling at a normal pace (300 ms between
// sales). Limits: the longest wait of any commit under 0.1 s, p99 under 20 ms, and no till told
// to wait (message 113); no sale lost or doubled.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "tests/support/contending_till.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using Steady = std::chrono::steady_clock;
using testing_support::ProcessTill;

constexpr auto kRunTime = std::chrono::seconds(10);

struct Role {
    int tills = 0;
    int pauseMs = 0;  // between two sales of one till
    const char* name = "";
};

// Runs in the child: sells until the run time is over, writing how often the user was told to
// wait, then each commit's wait for the lock and the time it held the lock (microseconds).
void sell(const std::string& folder, int tillNumber, int pauseMs) {
    platform::SystemClock clock;
    ProcessTill t(folder, (tillNumber < 10 ? "0" : "") + std::to_string(tillNumber), clock);
    std::vector<int64_t> waits;
    std::vector<int64_t> holds;
    const auto microseconds = [](Steady::duration time) {
        return std::chrono::duration_cast<std::chrono::microseconds>(time).count();
    };
    const auto end = Steady::now() + kRunTime;
    for (int sale = 0; Steady::now() < end; ++sale) {
        const auto asked = Steady::now();
        core::enterWriteMode(*t);
        const auto got = Steady::now();
        waits.push_back(microseconds(got - asked));
        testing_support::writeContendedSale(*t, tillNumber, sale);
        core::leaveWriteMode(*t);
        holds.push_back(microseconds(Steady::now() - got));
        if (pauseMs > 0) clock.sleepMs(pauseMs);
    }
    t->files.closeAll();
    std::ofstream out(folder + "waits-" + std::to_string(tillNumber));
    out << t.boxes.shown().size() << '\n';
    for (std::size_t n = 0; n < waits.size(); ++n) out << waits[n] << ' ' << holds[n] << '\n';
}

double percentile(const std::vector<int64_t>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return static_cast<double>(sorted[at]) / 1000.0;
}

void report(const char* name, std::vector<int64_t> waits, std::vector<int64_t> holds,
            std::size_t told) {
    std::sort(waits.begin(), waits.end());
    std::sort(holds.begin(), holds.end());
    std::printf(
        "%s: %zu commits, wait p50 %.2f ms, p99 %.2f ms, max %.2f ms, told to wait %zu; "
        "lock held p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
        name, waits.size(), percentile(waits, 0.5), percentile(waits, 0.99), percentile(waits, 1.0),
        told, percentile(holds, 0.5), percentile(holds, 0.99), percentile(holds, 1.0));
}

void contend(benchmark::State& state, const std::vector<Role>& roles) {
    for (auto _ : state) {
        testing_support::TestTill t("99");
        testing_support::prepareContendedFolder(*t);
        const std::string folder = t.folder->path();
        std::vector<pid_t> children;
        int tillNumber = 0;
        for (const Role& role : roles) {
            for (int n = 0; n < role.tills; ++n) {
                ++tillNumber;
                const pid_t child = ::fork();
                if (child == 0) {
                    int status = 0;
                    try {
                        sell(folder, tillNumber, role.pauseMs);
                    } catch (...) {
                        status = 1;
                    }
                    ::_exit(status);
                }
                children.push_back(child);
            }
        }
        for (const pid_t child : children) ::waitpid(child, nullptr, 0);

        std::size_t commits = 0;
        tillNumber = 0;
        for (const Role& role : roles) {
            std::vector<int64_t> waits;
            std::vector<int64_t> holds;
            std::size_t told = 0;
            for (int n = 0; n < role.tills; ++n) {
                std::ifstream in(folder + "waits-" + std::to_string(++tillNumber));
                std::size_t shown = 0;
                in >> shown;
                told += shown;
                for (int64_t wait = 0, held = 0; in >> wait >> held;) {
                    waits.push_back(wait);
                    holds.push_back(held);
                }
            }
            commits += waits.size();
            report(role.name, std::move(waits), std::move(holds), told);
        }
        const auto control = testing_support::recordsOf<core::ControlRecord>(
                                 testing_support::readBytes(folder + "DALMO.000"))
                                 .at(0);
        std::set<std::string> vouchers;
        std::size_t lines = 0;
        for (const core::LogRecord& line : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(folder + "DALMO.004"))) {
            if (line.type() != core::LogRecordType::SaleLine) continue;
            ++lines;
            vouchers.insert(line.voucherNumber.str());
        }
        const bool whole = static_cast<std::size_t>(control.voucherSeries) == commits &&
                           lines == commits && vouchers.size() == commits;
        std::printf("  %zu commits, %zu sale lines, %zu vouchers: %s\n", commits, lines,
                    vouchers.size(), whole ? "nothing lost or doubled" : "LOST OR DOUBLED");
    }
}

void BM_FourTillsSellingFlatOut(benchmark::State& state) {
    contend(state, {{4, 0, "four tills selling flat out"}});
}
BENCHMARK(BM_FourTillsSellingFlatOut)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EightTillsSellingFlatOut(benchmark::State& state) {
    contend(state, {{8, 0, "eight tills selling flat out"}});
}
BENCHMARK(BM_EightTillsSellingFlatOut)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BatchBesideCashiers(benchmark::State& state) {
    contend(state, {{1, 0, "batch till, brackets back to back"},
                    {3, 300, "three cashiers, 300 ms between sales"}});
}
BENCHMARK(BM_BatchBesideCashiers)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
