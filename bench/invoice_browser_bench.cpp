// The invoice browser beside the plain work it must stay near, in the same run:
//   - the open invoices listed into the browser from a data folder of 5,000 ".lku" files, next to
//     one sorted listing of the same names: each file is looked at once, for its date;
//   - a customer's 5,000-line collective file shown with its VAT breakdown, next to reading the
//     file and splitting it into lines: the view must not cost more than twice the reading.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/write_mode_scope.h"
#include "invoicing/account_balance.h"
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

void openBrowserDataSet(TestTill& t) {
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    core::ensureHeaderKeys(*t, 9);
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
    double browserMs = 0;
    double listingMs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto listed = Clock::now();
        benchmark::DoNotOptimize(platform::listFolder(t->dataFolder, "*.lku"));
        listingMs += msSince(listed);
        const auto browsed = Clock::now();
        window.listInvoiceFiles();
        browserMs += msSince(browsed);
        if (window.List1.listCount() != kStoredInvoices) {
            state.SkipWithError("the browser did not list every invoice");
            break;
        }
        ++runs;
    }
    const double n = static_cast<double>(runs);
    state.counters["browser_ms"] = browserMs / n;
    state.counters["listing_ms"] = listingMs / n;
    state.counters["ratio"] = browserMs / listingMs;
    if (browserMs > kMostBrowserRatio * listingMs) state.SkipWithError("over 2 listings");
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
        bracket.leave();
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
    double viewMs = 0;
    double readingMs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto read = Clock::now();
        benchmark::DoNotOptimize(
            core::splitTextLines(platform::File::openSharedRead(path).readAll()));
        readingMs += msSince(read);
        const auto shown = Clock::now();
        window.showPendingInvoiceLines();
        viewMs += msSince(shown);
        if (window.List2.listCount() < kPendingLines) {
            state.SkipWithError("the view did not show every line");
            break;
        }
        ++runs;
    }
    const double n = static_cast<double>(runs);
    state.counters["view_ms"] = viewMs / n;
    state.counters["reading_ms"] = readingMs / n;
    state.counters["ratio"] = viewMs / readingMs;
    if (viewMs > kMostBrowserRatio * readingMs) state.SkipWithError("over 2 readings");
}
BENCHMARK(BM_InvoiceBrowserShowsFiveThousandPendingLines)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
