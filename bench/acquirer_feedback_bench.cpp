// The acquirer's feedback read at login from a data folder of 100,000 files (a year's invoices,
// documents and serial files; 33 batch files, 3 of them old; three feedback files of 5,000
// records each): the whole step inside its write bracket, the pauses of the quiet delete on the
// test clock and the printouts taken by a recording dispatcher, timed with the bracket's commit
// (its entry is the login's own) beside a plain pass that
// lists the folder once per pattern and reads the three files (ratio at most 2).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "cards/acquirer_feedback.h"
#include "core/control_record.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using FeedbackClock = std::chrono::steady_clock;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kFeedbackFolderFiles = 100'000;
constexpr int kFeedbackRecordsPerFile = 5'000;

double feedbackSecondsSince(FeedbackClock::time_point from) {
    return std::chrono::duration<double>(FeedbackClock::now() - from).count();
}

std::string feedbackBenchName(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// A header, an origin answering the batch, then accepted groups, rejections and totals.
std::string feedbackBenchFile(int batch) {
    const auto record = [](char type, const std::string& body) {
        std::string line = type + body;
        line.resize(70, '0');
        return line + "\r\n";
    };
    std::string bytes = record('0', "MP..2612131015............36");
    std::string origin(44, ' ');
    origin.replace(22, 1, "1");
    bytes += record('1', origin + feedbackBenchName("%05d01", batch) + "FI123456789012");
    for (int n = 2; n < kFeedbackRecordsPerFile; ++n) {
        const char type = n % 3 == 0 ? '2' : n % 3 == 1 ? '7' : '8';
        bytes += record(type, type == '7' ? "VISA ELECTRON  000000000100000000500000000250" : "1");
    }
    return bytes;
}

// The files the step deletes or renames, put back before each run.
void restoreFeedbackBenchFiles(const std::string& data) {
    for (int batch = 137; batch <= 139; ++batch)
        writeBytes(data + feedbackBenchName("T%05d.0EI", batch), "kopio");
    for (int n = 1; n <= 3; ++n) {
        writeBytes(data + feedbackBenchName("PAL.%03d", n), feedbackBenchFile(146 + n));
        writeBytes(data + feedbackBenchName("T%05d.0TP", 146 + n), "raportti");
    }
}

void fillFeedbackBenchFolder(const std::string& data) {
    int written = 0;
    const char* const kinds[] = {"L%06d.TXT", "D%06d.DOC", "S%06d.SAR"};
    for (int batch = 140; batch <= 149; ++batch) {
        for (const char* extension : {"0TP", "0EI", "0OK"}) {
            writeBytes(data + feedbackBenchName("T%05d.", batch) + extension, "era");
            ++written;
        }
    }
    restoreFeedbackBenchFiles(data);
    written += 3 + 3;
    for (int n = 0; written < kFeedbackFolderFiles; ++n, ++written)
        writeBytes(data + feedbackBenchName(kinds[n % 3], n), "x");
}

std::size_t readFeedbackPlainly(const std::string& data) {
    std::size_t seen = 0;
    for (const char* pattern : {"T*.0OK", "T*.0TP", "T*.0EI"})
        seen += platform::listFolder(data, pattern).size();
    for (const std::string& name : platform::listFolder(data, "PAL*"))
        seen += platform::File::openSharedRead(data + name).readAll().size();
    return seen;
}

void BM_AcquirerFeedbackIn100000Files(benchmark::State& state) {
    TestTill t("01");
    const std::string data = t->dataFolder;
    fillFeedbackBenchFolder(data);
    core::manageDataFiles(*t, 0);
    t->controlRecord = core::newControlRecord(t.clock->now());
    t->controlRecord.cardBatchSeries = 150;
    t->bankSettings.feedbackFile = "PAL";
    std::size_t printedLines = 0;
    t.hooks.dispatchPrintList = [&printedLines](core::Till& till, core::DocumentKind,
                                                ui::ListBox*) {
        printedLines += static_cast<std::size_t>(core::menuWindow(till).L[5].listCount());
    };
    double stepSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        restoreFeedbackBenchFiles(data);
        auto start = FeedbackClock::now();
        benchmark::DoNotOptimize(readFeedbackPlainly(data));
        plainSeconds += feedbackSecondsSince(start);
        printedLines = 0;
        // The login's bracket is entered before the step anyway; its commit is the step's too.
        core::enterWriteMode(*t);
        start = FeedbackClock::now();
        cards::readAcquirerFeedback(*t);
        core::leaveWriteMode(*t);
        stepSeconds += feedbackSecondsSince(start);
        if (printedLines < 3u * kFeedbackRecordsPerFile || platform::fileExists(data + "PAL.001") ||
            platform::fileExists(data + "T00139.0EI") || !t.boxes.shown().empty()) {
            state.SkipWithError("the step did not read every feedback file");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["step_ms"] = stepSeconds / runs * 1000;
    state.counters["plain_ms"] = plainSeconds / runs * 1000;
    state.counters["ratio"] = stepSeconds / plainSeconds;
}
BENCHMARK(BM_AcquirerFeedbackIn100000Files)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
