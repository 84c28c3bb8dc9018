// The settlement batch formed from 50,000 card records (past the old 16-bit limit): the whole
// run inside its write bracket (copy of the open range, sort, the batch file, its copy, the
// report and the summary written and put in place at the commit), timed beside a plain pass that
// copies the same records from DALMO.013 and writes one 70-character line of each to a file
// flushed to disk (ratio at most 8).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "cards/settlement_batch.h"
#include "core/control_record.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "platform/file.h"
#include "reports/report_sort.h"
#include "tests/support/card_transaction_records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TestTill;

constexpr int kSettlementRecords = 50'000;

double settlementSecondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Three card types, each under one merchant number, stored in the order of their payments.
std::string settlementBenchRecords() {
    const char* const types[] = {"  ", "AX", "DC"};
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kSettlementRecords) * cards::kCardRecordSize);
    for (int i = 0; i < kSettlementRecords; ++i) {
        const std::string type = types[i % 3];
        bytes += testing_support::cardTransactionRecord(
            type, type == "  " ? "1234567" : "7654321", i % 50 == 0 ? '3' : '2',
            static_cast<char>('0' + i % 4), 100 + i % 9000, i + 1);
    }
    return bytes;
}

void openSettlementBenchDataSet(TestTill& t) {
    core::manageDataFiles(*t, 0);
    core::enterWriteMode(*t);
    core::writeRecord(t->files.at(core::kSystemSlot), 1, core::newControlRecord(t.clock->now()));
    core::leaveWriteMode(*t);
    t.hooks.sortCardWorkCopy = [](core::Till& till) { return reports::sortRecordFile(till, -1); };
    t->bankSettings.identification = "012345678";
    t->bankSettings.identificationSuffix = "007";
    t->bankSettings.merchantId = "KAUPPA";
    t->shopHeader1 = "KAUPPA OY";
    auto& settings = t.app.form<admin::SettingsWindow>(*t);
    settings.yrtie[4].setText("31");
    settings.yrtie[10].setText("tili_XXXX.dat");
}

// Reads the records in pieces, as the run's copy does, and writes each one's line.
void copyAndWriteLinesPlainly(const std::string& source, const std::string& copyPath,
                              const std::string& linesPath) {
    const platform::File records = platform::File::openSharedRead(source);
    platform::File copy =
        platform::File::open(copyPath, platform::Access::ReadWrite, platform::Share::DenyWrite,
                             platform::Create::IfMissing);
    platform::File lines =
        platform::File::open(linesPath, platform::Access::ReadWrite, platform::Share::DenyWrite,
                             platform::Create::IfMissing);
    copy.truncate(0);
    lines.truncate(0);
    std::vector<char> buffer(4096 * cards::kCardRecordSize);
    std::string text;
    int64_t copied = 0;
    int64_t written = 0;
    for (int64_t at = 0;; at += static_cast<int64_t>(buffer.size())) {
        const std::size_t read = records.readAt(at, buffer);
        copy.writeAt(copied, std::span<const char>(buffer.data(), read));
        copied += static_cast<int64_t>(read);
        text.clear();
        for (std::size_t offset = 0; offset + cards::kCardRecordSize <= read;
             offset += cards::kCardRecordSize) {
            text.append(buffer.data() + offset + 13, 70);
            text += "\r\n";
        }
        lines.writeAt(written, text);
        written += static_cast<int64_t>(text.size());
        if (read < buffer.size()) break;
    }
    lines.sync();
}

void BM_SettlementBatchOf50000Records(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeBytes(t->dataFolder + "DALMO.013", settlementBenchRecords());
    openSettlementBenchDataSet(t);
    const auto formBatch = [&] {
        core::enterWriteMode(*t);
        cards::formSettlementBatch(*t);
        core::leaveWriteMode(*t);
    };
    // The first run takes the batch number; every timed run writes that pending batch again.
    formBatch();
    const std::string batchPath = t->dataFolder + "TILI_1001.DAT";
    const int64_t expected = (kSettlementRecords + 3 * 2 + 2) * 72;
    if (platform::fileLength(batchPath) != expected || !t.boxes.shown().empty()) {
        state.SkipWithError("the run did not form the whole batch");
        return;
    }
    double formSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        formBatch();
        formSeconds += settlementSecondsSince(start);
        start = Clock::now();
        copyAndWriteLinesPlainly(t->dataFolder + "DALMO.013", t->workFolder + "PLAIN.PKS",
                                 t->dataFolder + "PLAIN.DAT");
        plainSeconds += settlementSecondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["batch_ms"] = formSeconds / runs * 1000;
    state.counters["plain_ms"] = plainSeconds / runs * 1000;
    state.counters["ratio"] = formSeconds / plainSeconds;
}
BENCHMARK(BM_SettlementBatchOf50000Records)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
