// Browsing the search lists: Down and Page Down through a product list of a million rows opened
// from the sale window, each step previewing the product in the sale line, next to finding the
// same codes in the item index alone; and marking 10 000 rows of a product limit list of a million
// in the report window and closing it, next to a plain pass over the rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "sale/sale_window.h"
#include "search/open_search_list.h"
#include "search/search_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::numbered;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int32_t kProducts = 1'000'000;
constexpr int kSteps = 1'000;
constexpr int kLimitRows = 1'000'000;
constexpr int kMarked = 10'000;

void makeProducts(TestTill& t) {
    bench::writeProducts(t, kProducts);
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
}

// Drives the list with key presses while it is modal and notes the code each step leaves in the
// sale line; once the list has closed, the same codes are looked up in the item index in the same
// order, as the yardstick.
void BM_BrowsingAProductListOfAMillion(benchmark::State& state) {
    TestTill t("01");
    makeProducts(t);
    core::mainWindow(*t).show();
    sale::saleWindow(*t).show();
    t->currentModule = '0';
    double stepsMs = 0;
    double slowestStepMs = 0;
    double findMs = 0;
    for (auto _ : state) {
        std::vector<std::string> previewed;
        // The handler has to be in place before openSearchList below, because it does its work
        // while the list is modal. It ends with Escape so that the list closes and control comes
        // back to the lookups.
        t.driver.whenModal("cfhae", [&] {
            sale::SaleWindow& sale = sale::saleWindow(*t);
            // The int braces give both elements one type, which the deduced initializer list
            // requires.
            for (const int key : {int{ui::kKeyDown}, int{ui::kKeyPageDown}}) {
                for (int step = 0; step < kSteps; ++step) {
                    const auto start = Clock::now();
                    t.driver.pressKey(key);
                    const double ms = msSince(start);
                    stepsMs += ms;
                    slowestStepMs = std::max(slowestStepMs, ms);
                    // Reading the field back comes after the step's time is taken, so it does not
                    // count as browsing.
                    previewed.push_back(sale.Tkoodi0.text());
                }
            }
            t.driver.pressKey(ui::kKeyEscape);
        });
        search::searchWindow(*t).openedFrom(sale::saleWindow(*t).registerListCaller("T"));
        search::openSearchList(*t, "T");
        const auto start = Clock::now();
        int64_t found = 0;
        for (const std::string& code : previewed)
            found += core::findItemByCode(*t, code).recordNumber;
        findMs += msSince(start);
        benchmark::DoNotOptimize(found);
    }
    // Two keys of 1,000 steps each make 2,000 steps per iteration, and as many lookups, so both
    // averages share this divisor. The slowest step is a single maximum and is not divided.
    const double steps = 2.0 * kSteps * static_cast<double>(state.iterations());
    state.counters["step_ms"] = stepsMs / steps;
    state.counters["slowest_step_ms"] = slowestStepMs;
    state.counters["find_ms"] = findMs / steps;
    state.counters["ratio"] = stepsMs / findMs;
}
BENCHMARK(BM_BrowsingAProductListOfAMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

// Product limit rows as the filling writes them, none marked.
void fillLimitRows(ui::ListBox& list) {
    for (int i = 0; i < kLimitRows; ++i) {
        const std::string code = numbered("P%010d", i);
        // The first and last characters are the row's two marks, both blank here. Before the last
        // one stands a 14-character field holding T and the code, padded on the right: row 7 has
        // "TP0000000007" and two spaces. Rows are appended, so row i has index i only if the list
        // was empty.
        list.addItem("  " + code + "   " + std::string(24, ' ') + "  " +
                     platform::left("T" + code + std::string(14, ' '), 14) + " ");
    }
}

// Fills the search window's list directly, times a plain pass over the still unmarked rows, then
// marks rows by key press in the modal window and checks how many reached the limit selection.
void BM_MarkingALimitListOfAMillion(benchmark::State& state) {
    TestTill t("01");
    core::mainWindow(*t).show();
    auto& reports = t.app.form<reports::ReportWindow>(*t);
    reports.show();
    t->currentModule = '3';
    search::SearchWindow& window = search::searchWindow(*t);
    window.openedFrom(reports.limitListCaller());
    double markAndCloseMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied so that the size check at the end counts this iteration's marks alone.
        t->reportEngine.limitSelection.clear();
        fillLimitRows(window.haex);
        state.ResumeTiming();

        // The plain pass: every row of the list read and its two marks compared.
        auto start = Clock::now();
        int64_t differing = 0;
        for (int i = 0; i < window.haex.listCount(); ++i) {
            const std::string row = window.haex.list(i);
            differing += row.front() != row.back();
        }
        plainMs += msSince(start);
        benchmark::DoNotOptimize(differing);

        window.servedLimitBox = 5;
        window.haex.setVisible(true);
        window.haex.setListIndex(0);
        t.driver.whenModal("cfhae", [&] {
            // The clock restarts inside the handler, which leaves the showing of the window out of
            // the measured time.
            start = Clock::now();
            for (int i = 0; i < kMarked; ++i) {
                // The marks are spread evenly, every 100th row from 0 to 999,900, so no row is hit
                // twice. The step is an integer division: with kMarked above kLimitRows it would
                // be 0 and each press would land on row 0.
                window.haex.setListIndex(i * (kLimitRows / kMarked));
                t.driver.pressKey(ui::kKeySpace);
            }
            t.driver.pressKey(ui::kKeyReturn);
            markAndCloseMs += msSince(start);
        });
        window.showModal();
        // Return must have carried each mark into the selection by the time the modal call ends;
        // any other count turns the run into an error.
        if (t->reportEngine.limitSelection.size() != kMarked) state.SkipWithError("marks lost");
    }
    // These two sums are not divided by the iterations, which is right for the single iteration
    // registered below; with more, they would be totals, while the ratio would still hold.
    state.counters["mark_and_close_ms"] = markAndCloseMs;
    state.counters["plain_pass_ms"] = plainMs;
    state.counters["ratio"] = markAndCloseMs / plainMs;
}
BENCHMARK(BM_MarkingALimitListOfAMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
