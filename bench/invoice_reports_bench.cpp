// The invoice postings (79) over a selection of 1,000,000 journal records holding 100,000 invoice
// postings of 20,000 invoice files, and the receivables (34) over 10,000 customers whose chains
// hold 300,000 of those records, each timed beside one plain read of the journal that decodes
// every record. Each report should cost at most four such reads (the receivables six, as they
// follow each customer's chain and read its records one at a time by number, not the journal in
// blocks), and stay under a second; the invoice postings read each invoice's header from its file
// as well, so their plain read includes the least that costs: the invoice files opened, their
// header records read and closed, with nothing else (also shown alone, beside the journal read).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/product_data_set.h"
#include "core/file_table.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "invoicing/invoice_document_record.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_run.h"
#include "reports/engine/report_text.h"
#include "reports/log_selection_record.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace {

using platform::Currency;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kJournalRecords = 1'000'000;
constexpr int kPostingEvery = 10;        // 100,000 invoice postings
constexpr int kInvoiceNumbers = 40'000;  // of which every other has its file: 20,000
constexpr int kCustomers = 10'000;
constexpr int kChainEvery = 10;  // records 0, 3 and 6 of each ten: 300,000 in the chains
constexpr int32_t kFirstDay = 45'000;

std::string invoiceStem(int i) {
    return bench::numbered("%06d", 100'000 + i % kInvoiceNumbers);
}

// The invoice files' paths.
std::vector<std::string> writeInvoiceFiles(TestTill& t) {
    std::vector<std::string> paths;
    for (int n = 0; n < kInvoiceNumbers; n += 2) {
        std::string bytes;
        for (int record = 1; record <= 16; ++record) {
            std::string text;
            if (record == 8) text = "15.06.2023";
            if (record == 14) text = bench::numbered("ASIAKAS %d", n);
            bytes += invoicing::documentRecord(text);
        }
        paths.push_back(t->dataFolder + invoiceStem(n) + (n % 4 == 0 ? ".lku" : ".LKU"));
        writeBytes(paths.back(), bytes);
    }
    return paths;
}

// Each file opened, its records 8 to 14 read, and closed: what the postings read of an invoice.
double readInvoiceHeadersOnly(const std::vector<std::string>& paths) {
    const auto start = bench::Clock::now();
    constexpr off_t kFirstRead = 7 * 84;
    char header[7 * 84];
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        benchmark::DoNotOptimize(::pread(fd, header, sizeof header, kFirstRead));
        ::close(fd);
    }
    return bench::msSince(start);
}

// Customers A000000 on with an address; their chains linked through the journal below.
void writeCustomersAndJournal(TestTill& t) {
    testing_support::RegisterDataSet data;
    data.key("A*");
    for (int c = 0; c < kCustomers; ++c)
        data.key(bench::numbered("A%06d", c), bench::numbered("ASIAKAS %d\r\nKATU 1", c));
    std::vector<int32_t> last(kCustomers, 0);
    std::vector<Currency> balance(kCustomers);
    std::string journal;
    std::string selection;
    journal.reserve(static_cast<std::size_t>(kJournalRecords) * core::LogRecord::kSize);
    for (int i = 0; i < kJournalRecords; ++i) {
        core::LogRecord r;
        r.setType(core::LogRecordType::VoucherClose);
        r.voucherNumber = std::to_string(100'000 + i % 900'000);
        r.eventTime = kFirstDay + 365.0 * i / kJournalRecords;
        r.storeId = "01";
        r.tillId = "01";
        r.attribute = 1;  // cash
        r.amount4 = Currency::fromRaw(125'000 + i % 1000);
        const int customer = (i / kChainEvery) % kCustomers;
        const int32_t keyRecord = customer + 2;
        if (i % kPostingEvery == 0) {
            r.attribute = 2;
            const std::string stem = invoiceStem(i / kPostingEvery);
            r.documentText = stem;
            r.keyRecordNumber = keyRecord;
        }
        if (i % kChainEvery == 0 || i % kChainEvery == 3 || i % kChainEvery == 6) {
            r.keyRecordNumber = keyRecord;
            r.accountEventKind = static_cast<int16_t>(i % kChainEvery == 6 ? 2 : 1);
            r.amount2 = Currency::fromUnits(5);
            r.amount1 = balance[customer];
            balance[customer] -= r.accountEventKind == 1 ? r.amount4 : -r.amount2;
            r.link = last[customer];
            last[customer] = i + 1;
        }
        journal += bytesOf(r);
        selection += bytesOf(reports::LogSelectionRecord{i + 1});
    }
    for (int c = 0; c < kCustomers; ++c) {
        data.keyRecord(c + 2).amount = balance[static_cast<std::size_t>(c)];
        data.keyRecord(c + 2).lastEventRecord = last[static_cast<std::size_t>(c)];
    }
    data.write(t.folder->path());
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeBytes(t.folder->file("DALMOTAP.TMP"), selection);
    core::manageDataFiles(*t, 0);
}

void BM_InvoicePostingsAndReceivables(benchmark::State& state) {
    TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    const std::vector<std::string> invoicePaths = writeInvoiceFiles(t);
    writeCustomersAndJournal(t);
    double postingsMs = 0;
    double receivablesMs = 0;
    double plainMs = 0;
    double invoiceFilesMs = 0;
    const auto round = [&] {
        postingsMs += bench::timeReportBody(t, 79, kFirstDay + 30, kFirstDay + 330);
        receivablesMs += bench::timeReportBody(t, 34, kFirstDay + 30, kFirstDay + 330);
        plainMs += bench::readJournalPlainly(t, kJournalRecords);
        invoiceFilesMs += readInvoiceHeadersOnly(invoicePaths);
    };
    // The first pass over a data set just written costs the system more than the next ones, and
    // it would fall on the reports alone, the plain read coming after them: one round untimed.
    round();
    postingsMs = receivablesMs = plainMs = invoiceFilesMs = 0;
    for (auto _ : state) round();
    const double runs = static_cast<double>(state.iterations());
    state.counters["postings_79_ms"] = postingsMs / runs;
    state.counters["receivables_34_ms"] = receivablesMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    state.counters["ratio_79"] = postingsMs / (plainMs + invoiceFilesMs);
    state.counters["ratio_34"] = receivablesMs / plainMs;
    state.counters["invoice_files_only_ms"] = invoiceFilesMs / runs;
    state.counters["ratio_invoice_files_only"] = invoiceFilesMs / plainMs;
}
BENCHMARK(BM_InvoicePostingsAndReceivables)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
