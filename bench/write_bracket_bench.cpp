// One empty outermost write-mode bracket against the eight flushes it cannot avoid: the bracket
// should cost little more than the flushes themselves.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <iostream>

#include "core/record_files.h"
#include "platform/file.h"
#include "tests/support/till_fixture.h"

namespace {

void fillCoreFiles(const std::string& folder) {
    for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004",
                             "DALMO.005", "DALMO.006", "DALMO.014"})
        testing_support::writeBytes(folder + name, std::string(4096, 'x'));
}

void BM_EmptyBracket(benchmark::State& state) {
    testing_support::TestTill t("01");
    fillCoreFiles(t.folder->path());
    core::manageDataFiles(*t, 0);
    for (auto _ : state) {
        core::enterWriteMode(*t);
        core::leaveWriteMode(*t);
    }
}
BENCHMARK(BM_EmptyBracket)->Unit(benchmark::kMicrosecond);

void BM_EightFsyncs(benchmark::State& state) {
    testing_support::TempFolder folder;
    fillCoreFiles(folder.path());
    for (auto _ : state) {
        for (const char* name : {"DALMO.004", "DALMO.000", "DALMO.001", "DALMO.002", "DALMO.005",
                                 "DALMO.006", "DALMO.014", "DALMO.003"})
            platform::flushFile(folder.path() + name);
    }
}
BENCHMARK(BM_EightFsyncs)->Unit(benchmark::kMicrosecond);

}  // namespace

// The ratio of the two, printed after the table.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    class Ratio : public benchmark::ConsoleReporter {
      public:
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                if (run.benchmark_name() == "BM_EmptyBracket") bracket_ = run.GetAdjustedRealTime();
                if (run.benchmark_name() == "BM_EightFsyncs") fsyncs_ = run.GetAdjustedRealTime();
            }
        }
        void Finalize() override {
            ConsoleReporter::Finalize();
            if (bracket_ > 0 && fsyncs_ > 0)
                std::cout << "bracket / eight fsyncs = " << bracket_ / fsyncs_
                          << " (should stay below 1.5)\n";
        }

      private:
        double bracket_ = 0;
        double fsyncs_ = 0;
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
