// The invoice document of a year's collective invoice, 20,000 lines, built whole with the sales
// ledger on (header, stored document, ledger pair, hand-over to a recording launcher) against the
// body alone on the same text in the same run, with the two files the document must leave whole
// on the disk besides, the stored document and the job handed over, each written plainly as safely
// (under a work name and flushed, renamed, the folder flushed): at most twice that. And a ledger
// pair appended to a 60 MB ledger file against one appended to an empty file: at most 1.5 times
// that, as the append never reads what is there.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/record_files.h"
#include "core/till.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_document_build.h"
#include "invoicing/invoice_ledger_transfer.h"
#include "invoicing/invoice_print_job.h"
#include "invoicing/invoice_print_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using testing_support::TestTill;

constexpr int kDocumentLines = 20000;
constexpr int kLedgerAppends = 200;
constexpr std::size_t kLargeLedgerBytes = 60u * 1024 * 1024;

std::string documentInvoiceText() {
    std::string text = "000002" + std::string("01.11.2025") + std::string(82, ' ') + "\r\n";
    const char* rates[] = {"24", "14", "10"};
    for (int n = 0; n < kDocumentLines; ++n) {
        char line[128];
        std::snprintf(line, sizeof line, "%-14s%-58s  %10s%11s %2s", "1001", "TUOTE", "10.00",
                      "12.40", rates[n % 3]);
        text += line;
        text += "\r\n";
    }
    return text;
}

// The ratio of the measured work to its baseline, printed with both times per run and kept as the
// counter "ratio"; over `limit` the benchmark is failed with `refusal`.
void judgeDocumentRatio(benchmark::State& state, const char* what, double measuredMs,
                        double baselineMs, double runs, double limit, const char* refusal) {
    state.counters["ratio"] = measuredMs / baselineMs;
    std::printf("%s: %.4f ms against %.4f ms, ratio %.2f\n", what, measuredMs / runs,
                baselineMs / runs, measuredMs / baselineMs);
    if (measuredMs > limit * baselineMs) state.SkipWithError(refusal);
}

void setDocumentLedger(core::Till& till) {
    till.registry.set("Asiakas", "Reskontra", "myynti.dat");
    till.registry.set("Tilit", "UlkLasDeb", "1700");
    till.registry.set("Tilit", "UlkLasKre", "3000");
}

void BM_InvoiceDocumentOfTwentyThousandLines(benchmark::State& state) {
    TestTill t;
    testing_support::RegisterDataSet data;
    data.key("A*");
    data.key("AVIRTANEN", "VIRTANEN OY\r\nKATU 1\r\n00100 HELSINKI");
    data.write(t->dataFolder);
    t->storeRecord.tillId = "01";
    t->controlRecord.externalInvoiceSeries = 42;
    setDocumentLedger(*t);
    core::manageDataFiles(*t, 0);
    const std::string path = t->workFolder + "lasku.tmp";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << documentInvoiceText();
    const invoicing::InvoiceDocumentSale sale;
    double documentMs = 0;
    double bodyMs = 0;
    for (auto _ : state) {
        platform::deleteFile(t->dataFolder + "00042.lku");
        const auto built = Clock::now();
        const bool done =
            invoicing::buildInvoiceDocument(*t, invoicing::InvoiceDocumentKind::Invoice, sale);
        documentMs += msSince(built);
        if (!done) state.SkipWithError("the document was not built");

        const auto body = Clock::now();
        const invoicing::InvoiceText text = invoicing::readInvoiceText(path);
        invoicing::InvoicePrintJob job;
        invoicing::writeInvoiceBody(*t, invoicing::InvoiceDocumentKind::Invoice, text, sale.body,
                                    job);
        invoicing::saveInvoicePrintJob(job, t->workFolder + "DAL03.DAX");
        bench::replaceSoundly(t->dataFolder + "plain.lku", job.bytes());
        bench::replaceSoundly(t->workFolder + "plain.DAT", job.bytes());
        bodyMs += msSince(body);
    }
    judgeDocumentRatio(
        state, "invoice document of 20,000 lines with the ledger / its body and two safe copies",
        documentMs, bodyMs, static_cast<double>(state.iterations()), 2,
        "the document cost over twice its body and copies");
}
BENCHMARK(BM_InvoiceDocumentOfTwentyThousandLines)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_LedgerPairOntoSixtyMegabytes(benchmark::State& state) {
    TestTill t;
    setDocumentLedger(*t);
    const std::string ledger = t->dataFolder + "MYYNTI.DAT";
    invoicing::InvoiceLedgerEntry entry;
    entry.documentNumber = "00042";
    entry.customerCode = "VIRTANEN";
    entry.addressLines = {"VIRTANEN OY", "00100 HELSINKI"};
    entry.today = t->clock.now();
    double largeMs = 0;
    double emptyMs = 0;
    for (auto _ : state) {
        {
            std::ofstream large(ledger, std::ios::binary | std::ios::trunc);
            const std::string block(1024 * 1024, ' ');
            for (std::size_t written = 0; written < kLargeLedgerBytes; written += block.size())
                large << block;
        }
        const auto onLarge = Clock::now();
        for (int n = 0; n < kLedgerAppends; ++n) invoicing::transferInvoiceToLedger(*t, entry);
        largeMs += msSince(onLarge);

        platform::deleteFile(ledger);
        const auto onEmpty = Clock::now();
        for (int n = 0; n < kLedgerAppends; ++n) invoicing::transferInvoiceToLedger(*t, entry);
        emptyMs += msSince(onEmpty);
    }
    judgeDocumentRatio(state, "ledger pair onto 60 MB / onto an empty file", largeMs, emptyMs,
                       static_cast<double>(state.iterations()) * kLedgerAppends, 1.5,
                       "the append reads the ledger file");
}
BENCHMARK(BM_LedgerPairOntoSixtyMegabytes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
