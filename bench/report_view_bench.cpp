// The report viewer and the progress of a report pass. The view opens a 100,000-line and a
// 1,000-line report text and goes End, Home and 1,000 Page Downs in each: a redraw on the long
// text should cost at most twice one on the short. A pass of 1,000,000 steps, each composing a
// report line, is timed with and without advanceProgress: the progress should add at most half
// again.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/amount_format.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/report_view.h"
#include "reports/report_view_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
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

// The time of the view's keys on a text of `lines` lines, and how many of them moved and redrew
// the view.
struct ViewRun {
    double seconds = 0;
    int redraws = 0;
};

ViewRun viewRun(TestTill& t, int lines) {
    std::string bytes;
    for (int n = 1; n <= lines; ++n)
        bytes += core::padRight("RIVI " + std::to_string(n), 98) + "\r\n";
    core::replaceTextFile(*t, t->workFolder + "DALMO.txt", bytes);
    const reports::ReportViewState& view = t->reports.view;
    ViewRun run;
    const auto press = [&](int key) {
        const int32_t before = view.firstLine;
        t.driver.pressKey(key);
        if (view.firstLine != before) ++run.redraws;
    };
    const auto start = std::chrono::steady_clock::now();
    reports::showReportView(*t, 1);
    press(ui::kKeyEnd);
    press(ui::kKeyHome);
    for (int page = 0; page < 1000; ++page) {
        // At its end the view moves no further and draws nothing: the short text starts again
        // from the top, so that every Page Down timed moves and redraws the view.
        if (view.firstLine == view.lineCount - 1) press(ui::kKeyHome);
        press(ui::kKeyPageDown);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    reports::rapexit(*t, 1);
    return run;
}

void BM_ReportViewLongAgainstShortText(benchmark::State& state) {
    TestTill t("01");
    prepare(t);
    ViewRun longRuns;
    ViewRun shortRuns;
    for (auto _ : state) {
        const ViewRun longRun = viewRun(t, 100'000);
        const ViewRun shortRun = viewRun(t, 1'000);
        longRuns.seconds += longRun.seconds;
        longRuns.redraws += longRun.redraws;
        shortRuns.seconds += shortRun.seconds;
        shortRuns.redraws += shortRun.redraws;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines_100000_ms"] = longRuns.seconds / runs * 1000;
    state.counters["lines_1000_ms"] = shortRuns.seconds / runs * 1000;
    state.counters["redraws_100000"] = longRuns.redraws / runs;
    state.counters["redraws_1000"] = shortRuns.redraws / runs;
    // The cost of one redraw on the long text over one on the short.
    state.counters["ratio"] =
        (longRuns.seconds / longRuns.redraws) / (shortRuns.seconds / shortRuns.redraws);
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
