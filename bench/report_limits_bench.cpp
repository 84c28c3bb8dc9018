// The report limits over large registers: the product limit list of the report window filled
// over a million products with 10 000 of them chosen, and the voucher chooser filled over a
// journal of a million records, each next to a plain read of the same records in the same run.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/journal_reader.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/voucher_chooser.h"
#include "search/open_search_list.h"
#include "search/search_openers.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::numbered;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

// A multiple of kChosen, so the chosen products lie an even 100 apart and the last, 9,999 * 100 =
// 999,900, is still inside the register.
constexpr int32_t kProducts = 1'000'000;
constexpr int32_t kChosen = 10'000;
// A multiple of kVoucherLength, so the journal ends on a closing record and holds exactly 250,000
// whole vouchers, the count checked after the chooser is filled.
constexpr int32_t kJournalRecords = 1'000'000;
// A voucher of three sale lines and its closing record.
constexpr int32_t kVoucherLength = 4;
constexpr double kFirstDay = 45000;

void BM_ProductLimitListOfAMillionWithTenThousandChosen(benchmark::State& state) {
    TestTill t("01");
    bench::writeProducts(t, kProducts);
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    core::mainWindow(*t);
    reports::reportWindow(*t);
    t->currentModule = '3';
    // Chooses P0000000000, P0000000100 and so on, spread over the whole register so that marks are
    // needed from its first part to its last. The leading T is the same kind letter the list is
    // opened with below.
    for (int32_t i = 0; i < kChosen; ++i) {
        t->reportEngine.limitSelection.add("T" + numbered("P%010d", i * (kProducts / kChosen)));
    }
    double fillMs = 0;
    double plainMs = 0;
    int marked = 0;
    for (auto _ : state) {
        Clock::time_point start;
        // Set up before the list is opened, because the handler runs while openLimitList is still
        // under way. It takes the time first, so counting the marks stays out of the fill time,
        // and then presses Escape to leave the list. It reads `start` by reference, which is set
        // only after this call.
        t.driver.whenModal("cfhae", [&] {
            fillMs += msSince(start);
            const ui::ListBox& list = search::searchWindow(*t).haex;
            marked = 0;
            for (int row = 0; row < list.listCount(); ++row) marked += list.list(row)[0] == 'X';
            t.driver.pressKey(ui::kKeyEscape);
        });
        t->search.searchKind = "T";
        start = Clock::now();
        search::openLimitList(*t, "T", reports::reportWindow(*t).limitListCaller());
        plainMs += bench::readProductsPlainly(t, kProducts);
    }
    // Holds the count of the last pass only; it also fails when the handler never ran and the
    // count stayed 0.
    if (marked != kChosen) state.SkipWithError("the chosen products are not all marked");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = fillMs / iterations;
    state.counters["plain_read_ms"] = plainMs / iterations;
    state.counters["ratio"] = fillMs / plainMs;
}
BENCHMARK(BM_ProductLimitListOfAMillionWithTenThousandChosen)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// A million journal records over 100 days, each voucher three sale lines and its closing record.
void writeJournal(TestTill& t) {
    // Closed, and so flushed, when the function returns; the caller opens the data files only
    // after that.
    std::ofstream journal(t.folder->file("DALMO.004"), std::ios::binary);
    for (int32_t i = 0; i < kJournalRecords; ++i) {
        core::LogRecord r;
        // Records 0 to 2 are sale lines and record 3 closes voucher 000000; record 4 starts
        // voucher 000001.
        r.recordType = i % kVoucherLength == kVoucherLength - 1 ? "A" : "M";
        r.voucherNumber = numbered("%06d", i / kVoucherLength);
        // The 100.0 keeps the division from dropping the time of day. There are 10,000 records to
        // a day, a multiple of four, so no voucher runs over midnight; the last record falls at
        // 45099.9999.
        r.eventTime = kFirstDay + 100.0 * i / kJournalRecords;
        journal << bytesOf(r);
    }
}

// Reads through the till's own journal slot, so the data files must be open already. Counting the
// closing records makes each decoded record used.
double readJournalPlainly(TestTill& t) {
    const auto start = Clock::now();
    core::JournalReader reader(t->files.at(core::kJournalSlot), 1, kJournalRecords);
    core::LogRecord record;
    int32_t number = 0;
    int64_t closings = 0;
    while (reader.next(record, number)) closings += record.recordType.view()[0] == 'A';
    benchmark::DoNotOptimize(closings);
    return msSince(start);
}

void BM_VoucherChooserOverAMillionRecords(benchmark::State& state) {
    TestTill t("01");
    writeJournal(t);
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    core::mainWindow(*t);
    reports::ReportWindow& window = reports::reportWindow(*t);
    // The days 45000 and 45100 enclose every record time written above, so no voucher should fall
    // outside them.
    window.setChosenDay(0, kFirstDay);
    window.setChosenDay(1, kFirstDay + 100);
    auto& chooser = t.app.form<reports::VoucherChooser>(*t);
    double fillMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        chooser.initi();
        fillMs += msSince(start);
        plainMs += readJournalPlainly(t);
    }
    // The same chooser is filled in each pass, so this also fails if a second fill adds its rows
    // to the first, giving 500,000 instead of 250,000.
    if (chooser.List1.listCount() != kJournalRecords / kVoucherLength)
        state.SkipWithError("vouchers missing from the list");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = fillMs / iterations;
    state.counters["plain_read_ms"] = plainMs / iterations;
    state.counters["ratio"] = fillMs / plainMs;
}
BENCHMARK(BM_VoucherChooserOverAMillionRecords)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
