// The journal selection pass over a million journal records of mixed kinds, no limits, sale lines
// selected, timed beside a plain sequential read of the same file that only decodes each record:
// the pass should cost at most twice the read.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/log_record.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "reports/log_selection.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int32_t kRecords = 1'000'000;
constexpr double kFirstDay = 44000;
constexpr double kDays = 365;

core::LogRecord mixedRecord(int32_t i) {
    static constexpr char kTypes[] = {'M', 'M', 'M', 'm', 'A', 'N', 'H', 'T', 'M', 'A', 'I', 'P'};
    core::LogRecord r;
    r.recordType = std::string(1, kTypes[i % sizeof kTypes]);
    r.eventTime = kFirstDay + kDays * i / kRecords;
    r.storeId = "01";
    r.tillId = i % 3 == 0 ? "02" : "01";
    r.userCode = "ABC";
    r.itemCode = "64100000" + std::to_string(i % 1000);
    r.amount2 = platform::Currency::fromDouble(1.25 + i % 7);
    r.amount3 = platform::Currency::fromUnits(1 + i % 3);
    r.amount4 = platform::Currency::fromDouble(2.5 * (i % 11));
    r.amount5 = platform::Currency::fromDouble(0.5);
    r.attribute = static_cast<int16_t>(r.type() == core::LogRecordType::SaleLine ? 24 : i % 10);
    r.accountEventKind = static_cast<int16_t>(i % 5 == 0 ? -1 : 1);
    return r;
}

void makeJournal(TestTill& t) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kRecords) * core::LogRecord::kSize);
    for (int32_t i = 0; i < kRecords; ++i) bytes += bytesOf(mixedRecord(i));
    writeBytes(t.folder->file("DALMO.004"), bytes);
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
}

// Decodes every record of the journal and does nothing else with it.
int64_t plainRead(const std::string& path) {
    const auto journal = platform::File::openSharedRead(path);
    std::vector<char> block(512 * core::LogRecord::kSize);
    int64_t offset = 0;
    int64_t sum = 0;
    for (;;) {
        const std::size_t got = journal.readAt(offset, block);
        for (std::size_t at = 0; at + core::LogRecord::kSize <= got; at += core::LogRecord::kSize) {
            auto r = platform::decodeRecord<core::LogRecord>(
                std::span(block.data() + at, core::LogRecord::kSize));
            // Kept whole, or the compiler would decode only the one field summed.
            benchmark::DoNotOptimize(r);
            sum += r.amount2.raw();
        }
        if (got < block.size()) return sum;
        offset += static_cast<int64_t>(got);
    }
}

void BM_ReportSelectionOverAMillionRecords(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TestTill t("01");
    makeJournal(t);
    auto& window = t.app.form<reports::ReportWindow>(*t);
    window.setChosenDay(0, kFirstDay);
    window.setChosenDay(1, kFirstDay + kDays);
    t->reports.reportSelectionKey =
        "001"
        "00000000"
        "00000100";
    double passSeconds = 0;
    double readSeconds = 0;
    double bracketSeconds = 0;
    for (auto _ : state) {
        const auto bracketStart = Clock::now();
        core::enterWriteMode(*t);
        core::leaveWriteMode(*t);
        bracketSeconds += std::chrono::duration<double>(Clock::now() - bracketStart).count();
        const auto start = Clock::now();
        int16_t detailMode = 0;
        benchmark::DoNotOptimize(
            reports::buildLogSelection(*t, reports::SelectionSetting::report, 0, detailMode));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(plainRead(t.folder->file("DALMO.004")));
        const auto end = Clock::now();
        passSeconds += std::chrono::duration<double>(middle - start).count();
        readSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["pass_ms"] = passSeconds / runs * 1000;
    state.counters["plain_read_ms"] = readSeconds / runs * 1000;
    state.counters["ratio"] = passSeconds / readSeconds;
    // The pass opens with one write-mode bracket, whose flush of the eight data files costs what
    // the disk makes it cost; timed apart, it shows what the reading itself costs.
    state.counters["bracket_ms"] = bracketSeconds / runs * 1000;
    state.counters["ratio_past_bracket"] = (passSeconds - bracketSeconds) / readSeconds;
}
BENCHMARK(BM_ReportSelectionOverAMillionRecords)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
