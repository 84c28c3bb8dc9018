// The body of a year's collective invoice, 20,000 lines of lasku.tmp written in layout A with its
// totals into the job, judged against copying the same lines into 84-byte records plainly in the
// same run: at most three times that.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/till.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_print_job.h"
#include "invoicing/invoice_print_lines.h"
#include "platform/file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using testing_support::TestTill;

constexpr int kBodyLines = 20000;

// Item lines at three rates with a voucher line every ten lines, as a collective file has them.
std::string collectiveInvoiceText() {
    std::string text = "000042" + std::string(92, ' ') + "\r\n";
    const char* rates[] = {"24", "14", "10"};
    for (int n = 0; n < kBodyLines; ++n) {
        char line[128];
        if (n % 10 == 0) {
            std::snprintf(line, sizeof line, "%-98s", "TOS 01-000123 01.02.2026 12:00:00");
        } else {
            std::snprintf(line, sizeof line, "%-14s%-58s  %10s%11s %2s", "1001", "TUOTE", "10.00",
                          "12.40", rates[n % 3]);
        }
        text += line;
        text += "\r\n";
    }
    return text;
}

void BM_InvoiceBodyOfTwentyThousandLines(benchmark::State& state) {
    TestTill t;
    const std::string path = t->workFolder + "lasku.tmp";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << collectiveInvoiceText();
    const invoicing::InvoiceBodySale sale;
    double bodyMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        const auto written = Clock::now();
        const invoicing::InvoiceText text = invoicing::readInvoiceText(path);
        invoicing::InvoicePrintJob job;
        const auto body = invoicing::writeInvoiceBody(*t, invoicing::InvoiceDocumentKind::Invoice,
                                                      text, sale, job);
        invoicing::saveInvoicePrintJob(job, t->workFolder + "DAL03.DAX");
        bodyMs += msSince(written);
        if (!body) state.SkipWithError("the body was refused");

        const auto plain = Clock::now();
        const std::string bytes = platform::File::openSharedRead(path).readAll();
        std::string records;
        records.reserve(bytes.size());
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) end = bytes.size();
            const std::size_t kept = std::min<std::size_t>(end - at, 84);
            records.append(bytes, at, kept).append(84 - kept, ' ');
            at = end + 2;
        }
        std::ofstream(t->workFolder + "plain.dax", std::ios::binary | std::ios::trunc) << records;
        plainMs += msSince(plain);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = bodyMs / plainMs;
    std::printf(
        "invoice body of %d lines %.3f ms, the same lines as records plainly %.3f ms, "
        "ratio %.2f\n",
        kBodyLines, bodyMs / n, plainMs / n, bodyMs / plainMs);
    if (bodyMs > 3 * plainMs) state.SkipWithError("the body cost over three plain copies");
}
BENCHMARK(BM_InvoiceBodyOfTwentyThousandLines)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
