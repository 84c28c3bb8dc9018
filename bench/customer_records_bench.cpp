// The purchase total of a customer with 1,000 vouchers in a journal of 1,000,000 records, timed
// beside the same customer in one of 10,000: the walk follows the customer's chain, so the two
// should cost about the same (ratio at most 1.5). And the passivation of a group no record names,
// over 200,000 information records, timed beside one plain read of DALMO.014 (at most 2).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "customers/customer_sales_total.h"
#include "customers/key_info_group.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::bytesOf;
using testing_support::TestTill;

// Both journals hold this many vouchers, so only the distance between them differs.
constexpr int kVouchers = 1'000;
// The event time of each journal record and also the day handed to the purchase total.
constexpr double kDay = 45000;

// The steady clock does not jump when the system's time is set, so an interval cannot come out
// negative.
double secondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A journal of `records` records whose customer 2 ("A1") has kVouchers vouchers of one line and
// a closing record each, spread evenly among other tills' records.
void openJournalOfCustomer(TestTill& t, int records) {
    testing_support::RegisterDataSet data;
    // This key takes record 1, which puts "A1" on record 2, the one keyRecord(2) fetches below.
    data.key("**");
    data.key("A1", "ASIAKAS");
    core::LogRecord filler;
    filler.setType(core::LogRecordType::SaleLine);
    filler.voucherNumber = "999999";
    filler.eventTime = kDay;
    // Encoded once and appended as bytes, since nearly all of the large journal is this same
    // record.
    const std::string fillerBytes = bytesOf(filler);
    // Each stretch of `step` records ends in one voucher: 10,000 records give a step of 10 (8
    // fillers, a line, a closing record), 1,000,000 give 1,000 (998 fillers). `records` should be
    // a multiple of kVouchers, at least twice as large, for exactly kVouchers vouchers.
    const int step = records / kVouchers;
    std::string journal;
    journal.reserve(static_cast<std::size_t>(records) * core::LogRecord::kSize);
    // Record number of the newest closing record so far; 0 while there is none, which ends the
    // chain.
    int32_t head = 0;
    for (int n = 1; n <= records; ++n) {
        const int inStep = (n - 1) % step;
        if (inStep == step - 2 || inStep == step - 1) {
            core::LogRecord r;
            r.voucherNumber = std::to_string(100'000 + n / step);
            r.eventTime = kDay;
            if (inStep == step - 2) {
                r.setType(core::LogRecordType::SaleLine);
                r.amount2 = platform::Currency::fromUnits(2);
                r.amount3 = platform::Currency::fromUnits(1);
            } else {
                r.setType(core::LogRecordType::VoucherClose);
                // Each closing record links back to the one before it as a negative record number.
                // With a step of 10, record 10 gets 0, record 20 gets -10 and record 30 gets -20.
                // `head` moves on only afterwards, or the record would link to itself.
                r.link = -head;
                head = n;
            }
            journal += bytesOf(r);
        } else {
            journal += fillerBytes;
        }
    }
    // The customer's entry into the chain is its newest closing record, the journal's last: -10000
    // in the small journal, -1000000 in the large one.
    data.keyRecord(2).lastEventRecord = -head;
    data.write(t.folder->path());
    testing_support::writeBytes(t.folder->file("DALMO.004"), journal);
    core::manageDataFiles(*t, 0);
}

// The two customers differ only in the filler between their vouchers. A walk that read the whole
// journal would show a ratio near 100, the journals' sizes, instead of one near 1.
void BM_PurchaseTotalFollowsTheChain(benchmark::State& state) {
    TestTill small("01");
    TestTill large("01");
    openJournalOfCustomer(small, 10'000);
    openJournalOfCustomer(large, 1'000'000);
    double smallSeconds = 0;
    double largeSeconds = 0;
    // Both journals are timed in every round, so a change in the machine's load touches both sides
    // of the ratio.
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(customers::customerPurchaseTotal(
            *small, "1", customers::SalesTotalMode::AllLines, kDay));
        smallSeconds += secondsSince(start);
        start = Clock::now();
        benchmark::DoNotOptimize(customers::customerPurchaseTotal(
            *large, "1", customers::SalesTotalMode::AllLines, kDay));
        largeSeconds += secondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["journal_10k_ms"] = smallSeconds / runs * 1000;
    state.counters["journal_1M_ms"] = largeSeconds / runs * 1000;
    // Taken from the sums, as the number of rounds cancels out. The limits table finds this
    // counter by the name "ratio".
    state.counters["ratio"] = largeSeconds / smallSeconds;
}
// With the number of iterations fixed, the library does not call the function repeatedly to find
// one, so the million records are written once.
BENCHMARK(BM_PurchaseTotalFollowsTheChain)->Iterations(5)->Unit(benchmark::kMillisecond);

// No key is put into the group here, so no early hit can shorten the search for a user of it.
void BM_UnusedGroupScan(benchmark::State& state) {
    constexpr int kRecords = 200'000;
    TestTill t("01");
    testing_support::RegisterDataSet data;
    data.key("**");
    const int32_t group = data.key("CTYHJA").recordNumber;
    // Starts at 3 because the two keys above hold records 1 and 2, which makes kRecords records in
    // all.
    for (int n = 3; n <= kRecords; ++n) data.key("A" + std::to_string(n)).lastEventRecord = 0;
    data.write(t.folder->path());
    core::manageDataFiles(*t, 0);
    double scanSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // Entering and leaving write mode counts towards the scan's time; the plain read has no
        // such share.
        core::enterWriteMode(*t);
        customers::markGroupPassiveIfUnused(*t, group);
        core::leaveWriteMode(*t);
        scanSeconds += secondsSince(start);
        start = Clock::now();
        const platform::File& infos = t->files.at(core::kKeyInfoSlot);
        core::RecordReader<customers::KeyInfoRecord> reader(
            infos, 1, core::recordCount(infos, customers::KeyInfoRecord::kSize));
        customers::KeyInfoRecord record;
        int32_t number = 0;
        // The sum gives the decoded field a use, so the compiler cannot drop the reading loop as
        // dead work.
        int64_t groups = 0;
        while (reader.next(record, number)) groups += record.groupRecordNumber;
        benchmark::DoNotOptimize(groups);
        readSeconds += secondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["scan_ms"] = scanSeconds / runs * 1000;
    state.counters["plain_read_ms"] = readSeconds / runs * 1000;
    state.counters["ratio"] = scanSeconds / readSeconds;
}
BENCHMARK(BM_UnusedGroupScan)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
