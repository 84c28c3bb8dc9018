// The bank's reference payments imported at sign-in: 2,000 payments settling 2,000 open invoices
// of 10,000 customers, over a journal of 1,000,000 records. Timed beside a loop that does the
// least such an import must do: read the bank file, read records 10 and 13 of each invoice,
// delete it and append a journal record, in one bracket. The import should cost at most twice
// that (ratio at most 2). Between the runs the data set is put back outside the timing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/write_mode_scope.h"
#include "invoicing/reference_payments.h"
#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::bytesOf;
using testing_support::TestTill;

constexpr int kCustomers = 10'000;
constexpr int kPayments = 2'000;
constexpr int kJournalRecords = 1'000'000;
// An invoice file is a run of these fixed-length records with no line ends between them, so record
// r starts at byte (r - 1) * 84.
constexpr std::size_t kDocumentRecord = 84;

double secondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Pads with leading zeros: digitsOf(6, 7) gives "0000006". A value with more digits than the width
// is not cut to it, which would shift whatever follows in a fixed-column line.
std::string digitsOf(int value, int width) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*d", width, value);
    return digits;
}

std::string documentLine(const std::string& text) {
    std::string record = text;
    record.resize(kDocumentRecord, ' ');
    return record;
}

// Builds everything in memory once, but the invoices and the bank file reach the disk only through
// restore(), so that must run before each timed part. It keeps a reference to the till, which has
// to outlive it.
struct PaymentDataSet {
    explicit PaymentDataSet(TestTill& t) : t(t) {
        t->app = &t.app;
        t->storeRecord.storeId = "01";
        t->storeRecord.tillId = "01";
        t->signIn.sellerCode = "SYS";
        t->shopHeader1 = "KAUPPA";
        t->bankSettings.referencePaymentFile = "PANKKI.DAT";
        // Print lists go nowhere, so no printing enters the measured time.
        t.hooks.dispatchPrintList = [](core::Till&, core::DocumentKind, ui::ListBox*) {};
        testing_support::RegisterDataSet data;
        // This key comes before the customers, so customer n is key n + 1; the payment lines below
        // rely on that offset.
        data.key("**");
        for (int n = 1; n <= kCustomers; ++n) {
            data.key("A" + digitsOf(n, 5)).amount = platform::Currency::fromUnits(-100);
        }
        data.write(t.folder->path());
        // The journal's records are all identical, so one is encoded and its bytes repeated.
        core::LogRecord filler;
        filler.setType(core::LogRecordType::SaleLine);
        filler.eventTime = 45000;
        const std::string fillerBytes = bytesOf(filler);
        std::string journal;
        journal.reserve(static_cast<std::size_t>(kJournalRecords) * fillerBytes.size());
        for (int n = 0; n < kJournalRecords; ++n) journal += fillerBytes;
        testing_support::writeBytes(t.folder->file("DALMO.004"), journal);
        // Taken only after DALMO.004 has been replaced by the long journal, so that the copy put
        // back between runs is the full-sized one.
        for (const char* name : {"DALMO.000", "DALMO.004", "DALMO.005", "DALMO.006"}) {
            saved.push_back({name, testing_support::readBytes(t.folder->file(name))});
        }

        std::string header =
            "02403051742"
            "10";
        header.resize(90, '0');
        bank = header + "\r\n";
        for (int n = 1; n <= kPayments; ++n) {
            // Every fifth customer owes invoice n.
            const int customer = n * (kCustomers / kPayments);
            std::string payment(90, ' ');
            payment[0] = '3';
            // Twenty characters replace twenty, keeping the later columns in place. Payment 1
            // belongs to customer 5 and gets "0000000" "0000006" "00001" "0": the key number lies
            // at offset 50, the invoice number at 57.
            payment.replace(43, 20, "0000000" + digitsOf(customer + 1, 7) + digitsOf(n, 5) + "0");
            payment.replace(63, 12, "ASIAKAS     ");
            payment.replace(77, 11, "00000100000");
            payment[89] = '0';
            bank += payment + "\r\n";
            std::string document;
            for (int record = 1; record <= 32; ++record) {
                document += documentLine(record == 10   ? "        100.00EUR"
                                         : record == 13 ? digitsOf(customer, 5)
                                                        : "LASKU");
            }
            // The file name is the same five digits the payment line holds at offset 57, which is
            // how readAndAppend finds the invoice.
            invoices.push_back({digitsOf(n, 5) + ".lku", document});
        }
        std::string end = "9";
        end.resize(90, '0');
        bank += end + "\r\n";
    }

    // The data set as it was before any run: the record store, the invoices and the bank file.
    void restore() {
        // The files are closed before their contents are replaced underneath the till, and
        // manageDataFiles opens them again at the end.
        t->files.closeAll();
        for (const auto& [name, bytes] : saved)
            testing_support::writeBytes(t.folder->file(name), bytes);
        for (const auto& [name, bytes] : invoices)
            testing_support::writeBytes(t.folder->file(name), bytes);
        testing_support::writeBytes(t.folder->file("PANKKI.DAT"), bank);
        core::manageDataFiles(*t, 0);
    }

    TestTill& t;
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<std::pair<std::string, std::string>> invoices;
    std::string bank;
};

// The least an import must do for each payment, in one bracket.
int readAndAppend(core::Till& till) {
    core::WriteModeScope bracket(till);
    const std::string path = till.dataFolder + "PANKKI.DAT";
    int settled = 0;
    for (const std::string& line :
         core::splitTextLines(platform::File::openSharedRead(path).readAll())) {
        // Skips the header, which starts with 0, and the closing line, which starts with 9. The
        // empty test comes first because line[0] is then read.
        if (line.empty() || line[0] != '3') continue;
        const std::string document = till.dataFolder + line.substr(57, 5) + ".lku";
        std::string records(kDocumentRecord * 2, ' ');
        {
            // The inner block closes the invoice before it is deleted below. Records 10 and 13 are
            // read at offsets 756 and 1008.
            const platform::File invoice = platform::File::openSharedRead(document);
            invoice.readAt(9 * kDocumentRecord, {records.data(), kDocumentRecord});
            invoice.readAt(12 * kDocumentRecord,
                           {records.data() + kDocumentRecord, kDocumentRecord});
        }
        core::deleteWithBracket(till, document);
        core::LogRecord record;
        record.setType(core::LogRecordType::VoucherClose);
        // Thirteen characters from offset 50 are the key number, the invoice number and the final
        // digit: "0000006000010" for payment 1.
        record.itemCode = line.substr(50, 13);
        core::appendLogRecord(till, record);
        ++settled;
    }
    core::deleteWithBracket(till, path);
    bracket.commit();
    return settled;
}

void BM_ReferencePaymentImport(benchmark::State& state) {
    TestTill t("01");
    PaymentDataSet data(t);
    double importSeconds = 0;
    double loopSeconds = 0;
    for (auto _ : state) {
        data.restore();
        auto start = Clock::now();
        {
            // The bracket and its commit lie inside the timing, as they do in readAndAppend, so
            // both sides pay for them.
            core::WriteModeScope bracket(*t);
            benchmark::DoNotOptimize(invoicing::importReferencePayments(
                *t, [](const std::string&) { return std::string("Pankki"); }));
            bracket.commit();
        }
        importSeconds += secondsSince(start);
        // An import that settled nothing would look very fast; the first invoice still being on
        // disk reveals it and marks the run as failed.
        if (platform::fileExists(t.folder->file("00001.lku"))) {
            state.SkipWithError("the invoices were not settled");
        }
        // The import has used up invoices and grown the data, so the loop gets the same starting
        // state.
        data.restore();
        start = Clock::now();
        benchmark::DoNotOptimize(readAndAppend(*t));
        loopSeconds += secondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["import_ms"] = importSeconds / runs * 1000;
    state.counters["loop_ms"] = loopSeconds / runs * 1000;
    // Both sums cover the same number of runs, so the count cancels out.
    state.counters["ratio"] = importSeconds / loopSeconds;
}
// The benchmark's own time column also includes both restores; only the counters hold the measured
// parts.
BENCHMARK(BM_ReferencePaymentImport)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
