// The invoice text file of a 1,000-line sale with class headings and a mail file, judged against
// writing the same bytes plainly in the same run: at most three times that. Outside a bracket the
// writer replaces both files safely (written under a work name and flushed, renamed, the folder
// flushed), as another program reads them; the plain write of the same bytes does the same. And one
// sale appended to a customer's collective file of 10 MB, judged against the same append to an
// empty file: the size of the file must not count, at most twice that.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/product_data_set.h"
#include "core/till.h"
#include "invoicing/account_balance.h"
#include "invoicing/invoice_text_file.h"
#include "platform/file.h"
#include "sale/sale_line_record.h"
#include "tests/support/product_data_set.h"
#include "tests/support/sale_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_times.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TestTill;

constexpr int32_t kInvoiceCustomer = 42;

double invoiceBenchMs(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Ten products in five classes, and a sale of `lines` lines over them, returned.
std::vector<sale::SaleLineRecord> fillInvoiceSale(TestTill& t,
                                                  testing_support::ProductDataSet& data,
                                                  int16_t lines) {
    for (int n = 0; n < 10; ++n) {
        products::ProductRecord product =
            testing_support::sampleProduct(std::to_string(1000 + n), "TUOTE " + std::to_string(n));
        product.classKeyRecord = data.addKey("SLUOKKA " + std::to_string(n % 5));
        product.groupKeyRecord = data.addKey("RRYHMA " + std::to_string(n % 3));
        data.addProduct(product);
    }
    std::vector<sale::SaleLineRecord> sold;
    for (int16_t n = 1; n <= lines; ++n) {
        sold.push_back(testing_support::goodsLine(std::to_string(1000 + n % 10),
                                                  "TUOTE " + std::to_string(n % 10), "2", "12.40"));
    }
    t->shopHeader1 = "Kauppa Oy";
    t->transactionTime = testing_support::kNow;
    return sold;
}

void BM_InvoiceTextOfAThousandLines(benchmark::State& state) {
    TestTill t;
    testing_support::ProductDataSet data(t);
    std::vector<sale::SaleLineRecord> sold = fillInvoiceSale(t, data, 1000);
    t->registry.set("Kuitit", "Tuoteluokkarivi", "On");
    const invoicing::InvoiceTextSale sale{
        6, kInvoiceCustomer, 17, "MAILTO: ostot@asiakas.fi", "", "", "", std::move(sold)};
    double writerMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        const auto written = Clock::now();
        invoicing::writeInvoiceTextFile(*t, sale);
        writerMs += invoiceBenchMs(written);

        const std::string text = testing_support::readBytes(invoicing::invoiceTextPath(*t));
        const std::string mail = testing_support::readBytes(invoicing::mailFilePath(*t, 17));
        const auto plain = Clock::now();
        bench::replaceSoundly(t->workFolder + "plain.tmp", text);
        bench::replaceSoundly(t->dataFolder + "upload/plain.0EM", mail);
        plainMs += invoiceBenchMs(plain);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = writerMs / plainMs;
    std::printf("invoice text of 1000 lines %.3f ms, the same bytes plainly %.3f ms, ratio %.2f\n",
                writerMs / n, plainMs / n, writerMs / plainMs);
    if (writerMs > 3 * plainMs) state.SkipWithError("the writer cost over three plain writes");
}
BENCHMARK(BM_InvoiceTextOfAThousandLines)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_CollectiveSaleAppendedToTenMegabytes(benchmark::State& state) {
    TestTill t;
    testing_support::ProductDataSet data(t);
    std::vector<sale::SaleLineRecord> sold = fillInvoiceSale(t, data, 20);
    const invoicing::InvoiceTextSale sale{3, kInvoiceCustomer, 5, "", "", "", "", std::move(sold)};
    const std::string large = invoicing::pendingInvoiceLinesPath(*t, kInvoiceCustomer);
    const std::string small = invoicing::pendingInvoiceLinesPath(*t, kInvoiceCustomer + 1);
    testing_support::writeBytes(large, std::string(10 * 1024 * 1024, ' '));
    invoicing::InvoiceTextSale emptySale = sale;
    emptySale.customerKeyRecord = kInvoiceCustomer + 1;
    double largeMs = 0;
    double emptyMs = 0;
    for (auto _ : state) {
        const auto appended = Clock::now();
        invoicing::writeInvoiceTextFile(*t, sale);
        largeMs += invoiceBenchMs(appended);

        platform::deleteFile(small);
        const auto fresh = Clock::now();
        invoicing::writeInvoiceTextFile(*t, emptySale);
        emptyMs += invoiceBenchMs(fresh);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = largeMs / emptyMs;
    std::printf("sale appended to 10 MB %.3f ms, to an empty file %.3f ms, ratio %.2f\n",
                largeMs / n, emptyMs / n, largeMs / emptyMs);
    if (largeMs > 2 * emptyMs) state.SkipWithError("the file's size counted");
}
BENCHMARK(BM_CollectiveSaleAppendedToTenMegabytes)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
