// The benchmarks run whole, each judged by its limits: one over its limit is named with its
// figure and fails the run.

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "bench/counter_limits.h"

// The ratios the benchmarks are judged by, printed after the table; one over its limit is named
// with its figure and fails the run. A benchmark that finds its own figure over its limit reports
// an error, and the run then fails too.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Ratio {
        const char* measured;
        const char* against;
        const char* label;
        double limit;
        bool limitIncluded;  // "at most" rather than "below"
        double measuredTime = 0;
        double againstTime = 0;
    };
    class RatioReporter : public benchmark::ConsoleReporter {
      public:
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            // A fixture's check that failed outside any test (a till that paused while it held
            // the writer lock) printed itself and fails the run, named by the benchmark.
            const int checksFailed =
                testing::UnitTest::GetInstance()->ad_hoc_test_result().total_part_count();
            if (checksFailed > checksFailedBefore_ && !runs.empty()) {
                std::cout << runs.front().benchmark_name() << ": "
                          << checksFailed - checksFailedBefore_ << " failed checks, shown above\n";
                failed = true;
            }
            checksFailedBefore_ = checksFailed;
            for (const Run& run : runs) {
                if (run.error_occurred) failed = true;
                for (const std::string& over : bench::countersOverLimits(run)) {
                    std::cout << run.benchmark_name() << ": " << over << "  OVER ITS LIMIT\n";
                    failed = true;
                }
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
                if (ratio.measuredTime <= 0 || ratio.againstTime <= 0) continue;
                const double figure = ratio.measuredTime / ratio.againstTime;
                std::cout << ratio.label << figure;
                if (ratio.limitIncluded ? figure > ratio.limit : figure >= ratio.limit) {
                    std::cout << "  OVER ITS LIMIT";
                    failed = true;
                }
                std::cout << '\n';
            }
        }

        bool failed = false;

      private:
        int checksFailedBefore_ = 0;
        std::vector<Ratio> ratios_ = {
            {"BM_WritingBracket", "BM_EightFsyncs", "bracket / eight fsyncs (below 1.5): ", 1.5,
             false},
            {"BM_CommitTwentyLineCashSale", "BM_EightFsyncs",
             "20-line voucher commit / eight fsyncs (at most 2): ", 2, true},
            {"BM_CommitTwentyLineCashSale", "BM_CommitTwentyLineCashSaleWithoutJournal",
             "20-line voucher commit / the same without the rollback journal (at most 1.5): ", 1.5,
             true},
            {"BM_ImportAccountMapping", "BM_PlainRegistryWrite",
             "import of 10,000 lines / plain write of its registry file (at most 5): ", 5, true},
            {"BM_ProductEventLogInMillionRecords", "BM_ProductEventLogInThousandRecords",
             "event log in 1,000,000 journal records / in 1,000 (at most 2): ", 2, true},
        };
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
