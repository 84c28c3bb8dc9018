// The report viewer and the progress of a report pass. The view opens a 100,000-line and a
// 1,000-line report text and goes End, Home and 1,000 Page Downs in each: the long text should
// cost at most twice the short one. A pass of 1,000,000 steps, each composing a report line, is
// timed with and without advanceProgress: the progress should add at most half again.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/amount_format.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "reports/engine/report_progress.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace {

using testing_support::TestTill;

void prepare(TestTill& t) {
    testing_support::writeNumberedMessages(*t);
    core::manageDataFiles(*t, 0);
    core::mainWindow(*t).show();
    reports::reportWindow(*t).show();
}

double viewSeconds(TestTill& t, int lines) {
    std::string bytes;
    for (int n = 1; n <= lines; ++n)
        bytes += core::padRight("RIVI " + std::to_string(n), 98) + "\r\n";
    core::replaceTextFile(t->workFolder + "DALMO.txt", bytes);
    const auto start = std::chrono::steady_clock::now();
    reports::showReportView(*t, 1);
    t.driver.pressKey(ui::kKeyEnd);
    t.driver.pressKey(ui::kKeyHome);
    for (int page = 0; page < 1000; ++page) t.driver.pressKey(ui::kKeyPageDown);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    reports::rapexit(*t, 1);
    return seconds;
}

void BM_ReportViewLongAgainstShortText(benchmark::State& state) {
    TestTill t("01");
    prepare(t);
    double longSeconds = 0;
    double shortSeconds = 0;
    for (auto _ : state) {
        longSeconds += viewSeconds(t, 100'000);
        shortSeconds += viewSeconds(t, 1'000);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines_100000_ms"] = longSeconds / runs * 1000;
    state.counters["lines_1000_ms"] = shortSeconds / runs * 1000;
    state.counters["ratio"] = longSeconds / shortSeconds;
}
BENCHMARK(BM_ReportViewLongAgainstShortText)->Iterations(3)->Unit(benchmark::kMillisecond);

double passSeconds(TestTill& t, bool withProgress) {
    auto& run = t->reportEngine.run;
    run.progressCount = 0;
    run.progressExpected = 1'000'000;
    run.shownPercent = -1;
    const auto start = std::chrono::steady_clock::now();
    std::size_t written = 0;
    for (int item = 0; item < 1'000'000; ++item) {
        run.lineText = core::padRight(std::to_string(item), 20);
        written += run.lineText.size();
        if (withProgress && !reports::engine::advanceProgress(*t)) break;
    }
    benchmark::DoNotOptimize(written);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ProgressWithAgainstWithout(benchmark::State& state) {
    TestTill t("01");
    prepare(t);
    double withSeconds = 0;
    double withoutSeconds = 0;
    for (auto _ : state) {
        withSeconds += passSeconds(t, true);
        withoutSeconds += passSeconds(t, false);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["with_ms"] = withSeconds / runs * 1000;
    state.counters["without_ms"] = withoutSeconds / runs * 1000;
    state.counters["ratio"] = withSeconds / withoutSeconds;
}
BENCHMARK(BM_ProgressWithAgainstWithout)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
