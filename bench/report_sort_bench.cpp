// The report view's own sort on a report of 100,000 lines, by a number column at position 25 with
// negative entries (so by value, and the reversal that turns it largest first runs too), beside
// the sorter DAL00.EXE sorting the same text by the same columns. The in-program sort keeps at
// most one chunk of keys in memory and merges on disk; it should cost at most eight DAL00 runs.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "reports/report_sort.h"
#include "reports/report_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"

extern char** environ;

namespace {

constexpr int kReportLines = 100'000;
// The amount's heading padded with non-breaking blanks over the whole column, 25 to 34.
const std::string kSortBenchHeading = "KOODI         NIMI      \xA0\xA0\xA0\xA0\xA0SUMMA";
const std::string kSortBenchWord = "\xA0\xA0\xA0\xA0\xA0SUMMA";

std::string reportTextBytes() {
    std::mt19937 random(29);
    std::string text;
    text.reserve((kReportLines + 8) * 100);
    const auto add = [&text](std::string line) {
        line.resize(98, ' ');
        text += line + "\r\n";
    };
    for (int n = 1; n <= 6; ++n) {
        add(n == 4 ? kSortBenchHeading : "OTSAKE");
    }
    char row[128];
    for (int i = 0; i < kReportLines; ++i) {
        const long cents = static_cast<long>(random() % 2'000'000) - 500'000;
        std::snprintf(row, sizeof row, "%08d      TUOTE %04d%10.2f", i, i % 9973,
                      static_cast<double>(cents) / 100);
        add(row);
    }
    add("");
    add("YHTEENSA");
    return text;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReportSortAgainstSorterProgram(benchmark::State& state) {
    testing_support::TestTill t;
    testing_support::writeNumberedMessages(*t);
    core::manageDataFiles(*t, 0);
    core::mainWindow(*t).show();
    reports::reportWindow(*t).show();
    const std::string textPath = t->workFolder + "DALMO.txt";
    const std::string bytes = reportTextBytes();
    const auto column = static_cast<int16_t>(kSortBenchHeading.find(kSortBenchWord) + 1);

    std::string program = NOXWIN_SORTER;
    std::string argument = "025034" + t->workFolder;
    char* const arguments[] = {program.data(), argument.data(), nullptr};

    double inProgramSeconds = 0;
    double sorterSeconds = 0;
    for (auto _ : state) {
        core::replaceTextFile(*t, textPath, bytes);
        auto start = std::chrono::steady_clock::now();
        if (!reports::sortRecordFile(*t, column,
                                     reports::SortColumn{kSortBenchWord, kSortBenchHeading})) {
            state.SkipWithError("the sort failed");
        }
        inProgramSeconds += secondsSince(start);
        t->files.closeAll();

        core::replaceTextFile(*t, textPath, bytes);
        start = std::chrono::steady_clock::now();
        pid_t sorter = 0;
        int status = -1;
        if (::posix_spawn(&sorter, program.c_str(), nullptr, nullptr, arguments, environ) == 0) {
            ::waitpid(sorter, &status, 0);
        }
        if (status != 0) state.SkipWithError("DAL00.EXE failed");
        sorterSeconds += secondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["in_program_ms"] = inProgramSeconds / runs * 1000;
    state.counters["dal00_ms"] = sorterSeconds / runs * 1000;
    state.counters["ratio"] = inProgramSeconds / sorterSeconds;
}
BENCHMARK(BM_ReportSortAgainstSorterProgram)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
