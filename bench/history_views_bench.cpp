// The customer's history page of a customer with 5,000 vouchers in a journal of 1,000,000
// records, the newest page and the 50th older one, and the sales-account statement of 10,000
// events, each timed beside plain reads of the journal records it touches, one at a time by
// number. Nothing is cached between pages, so an older page walks the newer part of the chain
// again; the ratio to the plain reads of the same records should stay at most 3.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "devices/receipt_text.h"
#include "invoicing/account_balance.h"
#include "reports/recent_transactions.h"
#include "reports/reports_state.h"
#include "sale/sale_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::bytesOf;
using testing_support::TestTill;

constexpr int kHistoryRecords = 1'000'000;
constexpr int kHistoryVouchers = 5'000;
constexpr int kStatementEvents = 10'000;
constexpr int kPagesBack = 50;
constexpr double kHistoryDay = 45000;

double secondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A journal of `records` records whose customer 2 ("A1") has `chained` records of its own spread
// evenly among other tills' records, each made by `make` from its number and the previous
// chained record's.
template <class Make>
void openCustomerJournal(TestTill& t, int records, int chained, int32_t balanceCents, Make make) {
    testing_support::RegisterDataSet data;
    data.key("**");
    data.key("A1", "ASIAKAS");
    data.product("KAHVI", "KAHVI");
    core::LogRecord filler;
    filler.setType(core::LogRecordType::SaleLine);
    filler.voucherNumber = "999999";
    filler.eventTime = kHistoryDay;
    const std::string fillerBytes = bytesOf(filler);
    const int step = records / chained;
    std::string journal;
    journal.reserve(static_cast<std::size_t>(records) * core::LogRecord::kSize);
    int32_t head = 0;
    for (int n = 1; n <= records; ++n) {
        const std::string own = make(n, step, head);
        journal += own.empty() ? fillerBytes : own;
    }
    data.keyRecord(2).lastEventRecord = head;
    data.keyRecord(2).amount = platform::Currency::fromRaw(-int64_t{balanceCents} * 100);
    data.write(t.folder->path());
    testing_support::writeBytes(t.folder->file("DALMO.004"), journal);
    core::manageDataFiles(*t, 0);
}

// Vouchers of two sale lines and a closing record at the end of each step.
std::string voucherRecord(int n, int step, int32_t& head) {
    const int inStep = (n - 1) % step;
    if (inStep < step - 3) return {};
    core::LogRecord r;
    r.voucherNumber = std::to_string(100'000 + (n - 1) / step);
    r.eventTime = kHistoryDay;
    if (inStep < step - 1) {
        r.setType(core::LogRecordType::SaleLine);
        r.itemCode = "KAHVI";
        r.amount2 = platform::Currency::fromUnits(2);
        r.amount3 = platform::Currency::fromUnits(1);
    } else {
        r.setType(core::LogRecordType::VoucherClose);
        r.link = head;
        head = n;
    }
    return bytesOf(r);
}

// Purchases of 1.00 on account, the oldest on an even account.
std::string accountEvent(int n, int step, int32_t& head) {
    if (n % step != 0) return {};
    core::LogRecord r;
    r.setType(core::LogRecordType::VoucherClose);
    r.voucherNumber = std::to_string(100'000 + n / step);
    r.eventTime = kHistoryDay;
    r.accountEventKind = 1;
    r.amount4 = platform::Currency::fromUnits(1);
    r.amount1 = platform::Currency::fromUnits(-(n / step - 1));
    r.link = head;
    head = n;
    return bytesOf(r);
}

// The records the customer view reads to collect `entries` entries, the walk done plainly.
std::vector<int32_t> customerPageRecords(TestTill& t, int entries) {
    const platform::File& journal = t->files.at(core::kJournalSlot);
    std::vector<int32_t> numbers;
    int collected = 0;
    int32_t head = t->keyRecord.lastEventRecord;
    while (head > 1 && collected < entries) {
        const auto closing = core::readRecord<core::LogRecord>(journal, head);
        numbers.push_back(head);
        for (int32_t n = head - 1; n >= 1 && collected < entries; --n) {
            const auto line = core::readRecord<core::LogRecord>(journal, n);
            numbers.push_back(n);
            if (line->voucherNumber != closing->voucherNumber) break;
            ++collected;
        }
        head = std::abs(closing->link);
    }
    return numbers;
}

// The records of the account chain, newest first.
std::vector<int32_t> chainRecords(TestTill& t) {
    const platform::File& journal = t->files.at(core::kJournalSlot);
    std::vector<int32_t> numbers;
    for (int32_t p = t->keyRecord.lastEventRecord; p != 0;) {
        numbers.push_back(p);
        p = core::readRecord<core::LogRecord>(journal, std::abs(p))->link;
    }
    return numbers;
}

double readPlainly(TestTill& t, const std::vector<int32_t>& numbers) {
    const platform::File& journal = t->files.at(core::kJournalSlot);
    const auto start = Clock::now();
    platform::Currency sum;
    for (const int32_t n : numbers) sum += core::readRecord<core::LogRecord>(journal, n)->amount3;
    benchmark::DoNotOptimize(sum);
    return secondsSince(start);
}

void setCounters(benchmark::State& state, const char* name, double seconds, double plain) {
    const double runs = static_cast<double>(state.iterations());
    state.counters[std::string(name) + "_ms"] = seconds / runs * 1000;
    state.counters[std::string(name) + "_plain_ms"] = plain / runs * 1000;
    state.counters[std::string(name) + "_ratio"] = seconds / plain;
}

void BM_CustomerHistoryPages(benchmark::State& state) {
    TestTill t("01");
    openCustomerJournal(t, kHistoryRecords, kHistoryVouchers, 0, voucherRecord);
    t->currentModule = '0';
    sale::SaleWindow& w = sale::saleWindow(*t);
    w.akoodi0.setText("1");
    invoicing::getCustomerAccountBalance(*t, "1");
    // Where the 50th older page starts.
    reports::showRecentTransactions(*t, 0);
    for (int page = 1; page < kPagesBack; ++page) reports::showRecentTransactions(*t, 20);
    const int32_t olderPage = t->reports.historyPosition;
    const std::vector<int32_t> newestRecords = customerPageRecords(t, 22);
    const std::vector<int32_t> olderRecords = customerPageRecords(t, kPagesBack * 21 + 1);

    double newest = 0, newestPlain = 0, older = 0, olderPlain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        reports::showRecentTransactions(*t, 0);
        newest += secondsSince(start);
        newestPlain += readPlainly(t, newestRecords);
        t->reports.historyPosition = olderPage;
        start = Clock::now();
        reports::showRecentTransactions(*t, 20);
        older += secondsSince(start);
        olderPlain += readPlainly(t, olderRecords);
    }
    setCounters(state, "newest", newest, newestPlain);
    setCounters(state, "page50", older, olderPlain);
    state.counters["newest_records"] = static_cast<double>(newestRecords.size());
    state.counters["page50_records"] = static_cast<double>(olderRecords.size());
}
BENCHMARK(BM_CustomerHistoryPages)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_AccountStatementOfTenThousandEvents(benchmark::State& state) {
    TestTill t("01");
    openCustomerJournal(t, kStatementEvents * 10, kStatementEvents, kStatementEvents * 100,
                        accountEvent);
    t->currentModule = '0';
    sale::SaleWindow& w = sale::saleWindow(*t);
    w.akoodi0.setText("1");
    invoicing::getCustomerAccountBalance(*t, "1");
    const std::vector<int32_t> records = chainRecords(t);
    double composing = 0, plain = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        devices::composeReceiptText(*t, devices::receipt_text::kAccountStatement);
        composing += secondsSince(start);
        plain += readPlainly(t, records);
    }
    benchmark::DoNotOptimize(w.myylistb.listCount());
    setCounters(state, "statement", composing, plain);
}
BENCHMARK(BM_AccountStatementOfTenThousandEvents)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
