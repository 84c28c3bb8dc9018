// The time profile (25 and 114) and the sales statistics with averages (47) over a selection of
// 1,000,000 sale lines spread over a year, and the daily sales summary (78) over 1,000,000
// closing records, each timed beside one plain read of its journal that decodes every record.
// Each report should cost at most four such reads, and stay under a second.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/product_data_set.h"
#include "core/file_table.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_run.h"
#include "reports/engine/report_text.h"
#include "reports/log_selection_record.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kProfileRecords = 1'000'000;
constexpr double kFirstDay = 45'000;

// A year of records, four to a voucher: sale lines, or closing records of every way of payment.
void writeYearOfRecords(TestTill& t, bool closings) {
    static const int16_t kPaymentKinds[] = {1, 7, 9, 8, 6, 2, 19, 29, 39, 3};
    std::string journal;
    std::string selection;
    journal.reserve(static_cast<std::size_t>(kProfileRecords) * core::LogRecord::kSize);
    for (int i = 0; i < kProfileRecords; ++i) {
        core::LogRecord r;
        r.setType(closings ? core::LogRecordType::VoucherClose : core::LogRecordType::SaleLine);
        r.voucherNumber = std::to_string(100'000 + (closings ? i : i / 4));
        // Over 365 days, the hours of each day from eight to eight.
        const double day = 365.0 * i / kProfileRecords;
        r.eventTime =
            kFirstDay + static_cast<int>(day) + (8 + 12 * (day - static_cast<int>(day))) / 24;
        r.itemCode = "P0000000001";
        r.amount2 = platform::Currency::fromRaw(12'500 + i % 1000);
        r.amount3 = platform::Currency::fromUnits(1 + i % 3);
        r.amount4 = r.amount2;
        r.amount5 = platform::Currency::fromRaw(6'000 + i % 500);
        r.attribute = closings ? kPaymentKinds[i % 10] : 24;
        journal += bytesOf(r);
        selection += bytesOf(reports::LogSelectionRecord{i + 1});
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMOTAP.TMP"), selection);
    core::manageDataFiles(*t, 0);
}

void BM_TimeProfileAndAveragesOfAMillionLines(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    writeYearOfRecords(t, false);
    double hoursMs = 0;
    double withVatMs = 0;
    double averagesMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        hoursMs += bench::timeReportBody(t, 25);
        withVatMs += bench::timeReportBody(t, 114);
        averagesMs += bench::timeReportBody(t, 47);
        plainMs += bench::readJournalPlainly(t, kProfileRecords);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["profile_25_ms"] = hoursMs / runs;
    state.counters["profile_114_ms"] = withVatMs / runs;
    state.counters["averages_47_ms"] = averagesMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["ratio_25"] = hoursMs / plainMs;
    state.counters["ratio_114"] = withVatMs / plainMs;
    state.counters["ratio_47"] = averagesMs / plainMs;
}
BENCHMARK(BM_TimeProfileAndAveragesOfAMillionLines)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DailySalesSummaryOfAMillionClosings(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    writeYearOfRecords(t, true);
    double summaryMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        summaryMs += bench::timeReportBody(t, 78);
        plainMs += bench::readJournalPlainly(t, kProfileRecords);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["summary_78_ms"] = summaryMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["ratio_78"] = summaryMs / plainMs;
}
BENCHMARK(BM_DailySalesSummaryOfAMillionClosings)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
