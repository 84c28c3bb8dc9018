// The invoice browser beside the plain work it must stay near, in the same run:
//   - the open invoices listed into the browser from a data folder of 5,000 ".lku" files, next to
//     a plain sorted listing of the same names with their times: each file is looked at once;
//   - a customer's 5,000-line collective file shown with its VAT breakdown, next to reading the
//     file, splitting it into lines and taking the figures of each (the amount, the total and the
//     VAT percent, which the breakdown cannot do without): the view must not cost more than twice
//     that.
// Each side is timed on the wall clock and in the thread's processor time (user and system); the
// ratio is taken of the processor time, which other programs sharing the machine do not stretch.

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/write_mode_scope.h"
#include "invoicing/account_balance.h"
#include "invoicing/invoice_line_figures.h"
#include "invoicing/invoice_window.h"
#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::numbered;
using testing_support::TestTill;

constexpr int32_t kStoredInvoices = 5'000;
constexpr int32_t kPendingLines = 5'000;
constexpr double kMostBrowserRatio = 2;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall and processor milliseconds of the calls timed so far.
struct BrowserTimes {
    double wallMs = 0;
    double cpuMs = 0;

    template <class Work>
    void add(const Work& work) {
        const auto wallStart = Clock::now();
        const double cpuStart = threadCpuMs();
        work();
        cpuMs += threadCpuMs() - cpuStart;
        wallMs += msSince(wallStart);
    }
};

// The counters of both sides per run and the ratio of their processor times; an error when the
// browser's side took over twice the plain side.
void reportBrowserTimes(benchmark::State& state, const char* browserName,
                        const BrowserTimes& browser, const char* plainName,
                        const BrowserTimes& plain, int64_t runs) {
    const double n = static_cast<double>(runs);
    state.counters[std::string(browserName) + "_ms"] = browser.wallMs / n;
    state.counters[std::string(browserName) + "_cpu_ms"] = browser.cpuMs / n;
    state.counters[std::string(plainName) + "_ms"] = plain.wallMs / n;
    state.counters[std::string(plainName) + "_cpu_ms"] = plain.cpuMs / n;
    state.counters["ratio"] = browser.cpuMs / plain.cpuMs;
    std::printf("%s %.3f ms (processor %.3f ms), %s %.3f ms (processor %.3f ms), ratio %.2f\n",
                browserName, browser.wallMs / n, browser.cpuMs / n, plainName, plain.wallMs / n,
                plain.cpuMs / n, browser.cpuMs / plain.cpuMs);
    if (browser.cpuMs > kMostBrowserRatio * plain.cpuMs)
        state.SkipWithError("over twice the plain work");
}

void openBrowserDataSet(TestTill& t) {
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    core::ensureHeaderKeys(*t, 9);
}

// The names of the folder's files sorted, each with the time it was last written.
std::vector<std::pair<std::string, int64_t>> listedWithTimes(const std::string& folder,
                                                             const std::string& pattern) {
    std::vector<std::pair<std::string, int64_t>> listed;
    for (std::string& name : platform::listFolder(folder, pattern)) {
        struct stat status {};
        if (::stat((folder + name).c_str(), &status) != 0) continue;
        listed.emplace_back(std::move(name), static_cast<int64_t>(status.st_mtime));
    }
    return listed;
}

invoicing::InvoiceWindow& openBrowser(TestTill& t) {
    invoicing::InvoiceWindow& window = t.app.form<invoicing::InvoiceWindow>(*t);
    window.show();
    return window;
}

void BM_InvoiceBrowserListsFiveThousandInvoices(benchmark::State& state) {
    TestTill t("01");
    openBrowserDataSet(t);
    const std::string document(84 * 40, ' ');
    for (int32_t i = 0; i < kStoredInvoices; ++i) {
        std::ofstream(t->dataFolder + numbered("%05d.lku", i), std::ios::binary) << document;
    }
    invoicing::InvoiceWindow& window = openBrowser(t);
    BrowserTimes browser;
    BrowserTimes listing;
    int64_t runs = 0;
    for (auto _ : state) {
        listing.add([&] { benchmark::DoNotOptimize(listedWithTimes(t->dataFolder, "*.lku")); });
        browser.add([&] { window.listInvoiceFiles(); });
        if (window.List1.listCount() != kStoredInvoices) {
            state.SkipWithError("the browser did not list every invoice");
            return;
        }
        ++runs;
    }
    reportBrowserTimes(state, "browser", browser, "listing", listing, runs);
}
BENCHMARK(BM_InvoiceBrowserListsFiveThousandInvoices)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_InvoiceBrowserShowsFiveThousandPendingLines(benchmark::State& state) {
    TestTill t("01");
    openBrowserDataSet(t);
    int32_t customer = 0;
    {
        core::WriteModeScope bracket(*t);
        customer = core::findOrCreateKeyRecord(*t, "AMEIKALAINEN");
        bracket.commit();
    }
    const std::string path = invoicing::pendingInvoiceLinesPath(*t, customer);
    {
        std::ofstream file(path, std::ios::binary);
        file << numbered("%06d 12.03.26", customer) << std::string(83, ' ') << "\r\n";
        for (int32_t i = 0; i < kPendingLines; ++i) {
            std::string line = numbered("%013d TUOTE", i);
            line.resize(74, ' ');
            file << line << "     10.00      12.40 24\r\n";
        }
    }
    invoicing::InvoiceWindow& window = openBrowser(t);
    window.Opt[invoicing::kCollectiveView].setValue(true);
    BrowserTimes view;
    BrowserTimes reading;
    int64_t runs = 0;
    for (auto _ : state) {
        reading.add([&] {
            const std::vector<std::string> lines =
                core::splitTextLines(platform::File::openSharedRead(path).readAll());
            platform::Currency total;
            for (std::size_t n = 1; n < lines.size(); ++n)
                total += invoicing::invoiceLineFigures(lines[n]).total;
            benchmark::DoNotOptimize(total);
        });
        view.add([&] { window.showPendingInvoiceLines(); });
        if (window.List2.listCount() < kPendingLines) {
            state.SkipWithError("the view did not show every line");
            return;
        }
        ++runs;
    }
    reportBrowserTimes(state, "view", view, "reading", reading, runs);
}
BENCHMARK(BM_InvoiceBrowserShowsFiveThousandPendingLines)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
