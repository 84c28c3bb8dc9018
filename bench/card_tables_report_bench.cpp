// The card tables report 51 (the cards in use with a detail line per usage) for 2,000 cards with
// 6,000 card terms lines, written into the report text as the report run writes it, beside a
// plain loop writing the same 98-column lines: the ratio stays at or below 2, as each card costs
// three searches of the sorted terms list and its lines.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cards/card_tables_report.h"
#include "core/system_records.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_text.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TestTill;

constexpr int kReportCards = 2'000;
constexpr int16_t kTermsReport = 51;

void prepareReportBenchTill(TestTill& t) {
    std::string ranges;
    std::string terms;
    for (int card = 0; card < kReportCards; ++card) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "4%04d", card);
        ranges += testing_support::cardRangeLine(prefix, std::string("KORTTI ") + prefix, "123",
                                                 false, true, "10", "AX", "VI") +
                  "\r\n";
        for (const char usage : {'1', '2', '3'}) {
            terms += testing_support::cardTermsLine(prefix, usage, "  ") + "\r\n";
        }
    }
    t->app = &t.app;
    t.hooks.printCardTables = cards::printCardTables;
    testing_support::writeBytes(t->dataFolder + "DALMO.009", ranges);
    testing_support::writeBytes(t->dataFolder + "DALMO.011", terms);
    testing_support::writeBytes(t->dataFolder + "DALMO.008",
                                "10: PANKKI\r\nAX: AMEX\r\nVI: VISA\r\n");
    core::fillLookupLists(*t);
}

void BM_CardTermsReport(benchmark::State& state) {
    TestTill t;
    prepareReportBenchTill(t);
    double reportSeconds = 0;
    double plainSeconds = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        reports::engine::openReportText(*t);
        reports::engine::runReportFamily(*t, reports::engine::ReportFamily::paymentCardTables,
                                         kTermsReport);
        reports::engine::closeReportText(*t);
        reportSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        const std::vector<std::string> written =
            core::readTextLines(*t, t->workFolder + "DALMO.txt")
                .value_or(std::vector<std::string>{});
        // A line per card, three detail lines and a blank one, and the closing dashes.
        if (written.size() != 5 * kReportCards + 1) {
            return state.SkipWithError("the report left out cards or usages");
        }
        lines = written.size();

        start = Clock::now();
        reports::engine::openReportText(*t);
        for (const std::string& line : written) reports::engine::writeReportLine(*t, line);
        reports::engine::closeReportText(*t);
        plainSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Read back as the report's text is, so that each half opens the text after the other's
        // was read: the disk's work on the text just written falls on neither half alone.
        if (core::readTextLines(*t, t->workFolder + "DALMO.txt") != written) {
            return state.SkipWithError("the plain loop wrote other lines");
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["report_ms"] = reportSeconds / runs * 1000;
    state.counters["plain_loop_ms"] = plainSeconds / runs * 1000;
    state.counters["ratio"] = reportSeconds / plainSeconds;
}
BENCHMARK(BM_CardTermsReport)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
