// The sorter DAL00.EXE on the detail rows of a large day: 100,000 rows of 98 columns in random
// party order, sorted by columns 1 to 17, against copying the same file line by line. The sort
// should cost at most five copies.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/temp_folder.h"

// POSIX leaves this declaration to the program; the sorter is started with this process's own
// environment.
extern char** environ;

namespace {

using testing_support::TempFolder;

constexpr int kRows = 100'000;

// The fixed seed yields the same rows each time, so every round sorts the same unsorted file.
void writeDetailRows(const std::string& path) {
    std::mt19937 random(17);
    std::string text;
    // A row is 98 columns and a line end of two bytes, 100 in all; the 6 are the blank rows
    // written first.
    text.reserve((kRows + 6) * 100);
    for (int i = 0; i < 6; ++i) text += std::string(98, ' ') + "\r\n";
    char row[128];
    for (int i = 0; i < kRows; ++i) {
        // The widths add up to exactly 98: 11 for the party and its gap, 13 for the number, 19 for
        // the time, then 13, 21 and 21. Sort columns 1 to 17 thus cover the party, "M" and five of
        // the six digits after it. With 500 parties, many rows share a party.
        std::snprintf(row, sizeof row, "%06uABC  M%06d-%03d  15.03.23 12:00:00  %-13s%21s%-21s",
                      static_cast<unsigned>(random() % 500), i / 5, i % 5 + 1, "TUOTE", "12.50",
                      "");
        text += std::string(row, 98) + "\r\n";
    }
    std::ofstream(path, std::ios::binary) << text;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DetailRowsSortAgainstCopy(benchmark::State& state) {
    TempFolder folder;
    const std::string rows = folder.file("DALMO.TXT");
    std::string program = NOXWIN_SORTER;
    // The sort columns as two three-digit numbers, 001 and 017, with the folder directly behind
    // them.
    std::string argument = "001017" + folder.file("");
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    double sortSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        writeDetailRows(rows);
        auto start = std::chrono::steady_clock::now();
        pid_t sorter = 0;
        // Stays -1 when the sorter cannot be started, so that counts as a failure just like a
        // nonzero exit.
        int status = -1;
        if (::posix_spawn(&sorter, program.c_str(), nullptr, nullptr, arguments, environ) == 0) {
            ::waitpid(sorter, &status, 0);
        }
        if (status != 0) state.SkipWithError("DAL00.EXE failed");
        // Includes starting the process and waiting for its end, not the sorting alone.
        sortSeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        {
            // The inner block closes both files before the clock is read, so writing out the last
            // buffer belongs to the copy's time.
            std::ifstream in(rows, std::ios::binary);
            std::ofstream out(folder.file("copy.txt"), std::ios::binary);
            // getline removes the '\n' but leaves the '\r', so adding '\n' restores the original
            // line end.
            for (std::string line; std::getline(in, line);) out << line << '\n';
        }
        copySeconds += secondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["sort_ms"] = sortSeconds / runs * 1000;
    state.counters["copy_ms"] = copySeconds / runs * 1000;
    state.counters["ratio"] = sortSeconds / copySeconds;
}
BENCHMARK(BM_DetailRowsSortAgainstCopy)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
