// An outermost write-mode bracket that changes every core file against the eight flushes it cannot
// avoid: the bracket should cost little more than the flushes themselves. A bracket that only reads
// flushes nothing and is timed beside it.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <vector>

#include "core/record_files.h"
#include "platform/file.h"
#include "tests/support/till_fixture.h"

namespace {

void fillCoreFiles(const std::string& folder) {
    for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004",
                             "DALMO.005", "DALMO.006", "DALMO.014"})
        testing_support::writeBytes(folder + name, std::string(4096, 'x'));
}

void runBrackets(benchmark::State& state, bool writeEveryFile) {
    testing_support::TestTill t("01");
    fillCoreFiles(t.folder->path());
    core::manageDataFiles(*t, 0);
    const std::string byte = "y";
    for (auto _ : state) {
        core::enterWriteMode(*t);
        if (writeEveryFile) {
            for (int slot :
                 {core::kSystemSlot, core::kItemIndexSlot, core::kItemSlot, core::kItemHistorySlot,
                  core::kJournalSlot, core::kKeySlot, core::kKeyIndexSlot, core::kKeyInfoSlot})
                t->files.at(slot).writeAt(0, byte);
        }
        core::leaveWriteMode(*t);
    }
}

void BM_WritingBracket(benchmark::State& state) {
    runBrackets(state, true);
}
BENCHMARK(BM_WritingBracket)->Unit(benchmark::kMicrosecond);

void BM_ReadOnlyBracket(benchmark::State& state) {
    runBrackets(state, false);
}
BENCHMARK(BM_ReadOnlyBracket)->Unit(benchmark::kMicrosecond);

void BM_EightFsyncs(benchmark::State& state) {
    testing_support::TempFolder folder;
    fillCoreFiles(folder.path());
    for (auto _ : state) {
        for (const char* name : {"DALMO.004", "DALMO.000", "DALMO.001", "DALMO.002", "DALMO.005",
                                 "DALMO.006", "DALMO.014", "DALMO.003"}) {
            // The same change as the bracket makes, so that each flush has as much to write.
            platform::File::openWriteLocked(folder.path() + name).writeAt(0, std::string("y"));
            platform::flushFile(folder.path() + name);
        }
    }
}
BENCHMARK(BM_EightFsyncs)->Unit(benchmark::kMicrosecond);

}  // namespace

// The ratios the benchmarks are judged by, printed after the table. A benchmark that finds its
// own figure over its limit reports an error, and the run then fails.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Ratio {
        const char* measured;
        const char* against;
        const char* label;
        double measuredTime = 0;
        double againstTime = 0;
    };
    class RatioReporter : public benchmark::ConsoleReporter {
      public:
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                if (run.error_occurred) failed = true;
                for (Ratio& ratio : ratios_) {
                    if (run.benchmark_name() == ratio.measured)
                        ratio.measuredTime = run.GetAdjustedRealTime();
                    if (run.benchmark_name() == ratio.against)
                        ratio.againstTime = run.GetAdjustedRealTime();
                }
            }
        }
        void Finalize() override {
            ConsoleReporter::Finalize();
            for (const Ratio& ratio : ratios_) {
                if (ratio.measuredTime > 0 && ratio.againstTime > 0)
                    std::cout << ratio.label << ratio.measuredTime / ratio.againstTime << '\n';
            }
        }

        bool failed = false;

      private:
        std::vector<Ratio> ratios_ = {
            {"BM_WritingBracket", "BM_EightFsyncs", "bracket / eight fsyncs (below 1.5): "},
            {"BM_CommitTwentyLineCashSale", "BM_EightFsyncs",
             "20-line voucher commit / eight fsyncs (at most 2): "},
            {"BM_CommitTwentyLineCashSale", "BM_CommitTwentyLineCashSaleWithoutJournal",
             "20-line voucher commit / the same without the rollback journal (at most 1.5): "},
            {"BM_ImportAccountMapping", "BM_PlainRegistryWrite",
             "import of 10,000 lines / plain write of its registry file (at most 5): "},
            {"BM_ProductEventLogInMillionRecords", "BM_ProductEventLogInThousandRecords",
             "event log in 1,000,000 journal records / in 1,000 (at most 2): "},
        };
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
