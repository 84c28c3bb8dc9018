// The purchase-price allocation of a supplier that has delivered 10,000 goods-in lines of 2,000
// products, once in a journal of 1,000,000 records and once in one of 20,000, in the same run:
// the walk follows the supplier's chain and never reads the journal through, so the ratio of the
// two stays at or below 1.5.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/log_record.h"
#include "core/record_files.h"
#include "goodsin/price_allocation.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kAllocatedProducts = 2'000;
constexpr int32_t kSupplierLines = 10'000;

std::string allocationCodeOf(int32_t n) {
    char code[16];
    std::snprintf(code, sizeof code, "J%07d", n);
    return code;
}

// A journal of `records` records in which every (records / kSupplierLines)th is a goods-in line
// of supplier "100", chained to the one before; the registers beside it.
void writeAllocationDataSet(testing_support::TestTill& t, int32_t records) {
    testing_support::RegisterDataSet data;
    for (int32_t n = 0; n < kAllocatedProducts; ++n) {
        products::ProductRecord& p = data.product(allocationCodeOf(n), "TUOTE");
        p.unit = "KPL";
        p.salesPrice = platform::Currency::fromUnits(5 + n % 40);
        p.vatPercent = 24;
        p.stockQuantity = platform::Currency::fromUnits(n % 7);
        p.stockMode = "K";
    }
    data.key("SMUUT");
    core::KeyRecord& supplier = data.key("H100");
    const int32_t step = records / kSupplierLines;
    std::string journal;
    journal.reserve(static_cast<std::size_t>(records) * core::LogRecord::kSize);
    int32_t previous = 0;
    int32_t line = 0;
    for (int32_t number = 1; number <= records; ++number) {
        core::LogRecord r;
        r.voucherNumber = "000001";
        r.lineNumber = "001";
        r.eventTime = 45000 + number / 4000.0;
        if (number > 1 && number % step == 0 && line < kSupplierLines) {
            r.recordType = "H";
            r.itemCode = allocationCodeOf(line % kAllocatedProducts);
            r.amount3 = platform::Currency::fromUnits(1 + line % 3);
            r.extra = previous;
            previous = number;
            ++line;
        } else {
            r.recordType = "M";
            r.itemCode = allocationCodeOf(number % kAllocatedProducts);
        }
        journal += testing_support::bytesOf(r);
    }
    supplier.lastEventRecord = previous;
    data.write(t.folder->path());
    testing_support::writeBytes(t.folder->file("DALMO.004"), journal);
    t->storeRecord.storeId = "01";
    t->storeRecord.tillId = "01";
    core::manageDataFiles(*t, 0);
}

double allocateOnce(testing_support::TestTill& t) {
    const auto start = Clock::now();
    const auto outcome =
        goodsin::allocatePurchasePrice(*t, "100", platform::Currency::fromUnits(250'000));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return outcome == goodsin::AllocationOutcome::Allocated ? ms : -1;
}

void BM_PriceAllocationOverAMillionRecordJournal(benchmark::State& state) {
    testing_support::TestTill large("01");
    testing_support::TestTill small("01");
    writeAllocationDataSet(large, 1'000'000);
    writeAllocationDataSet(small, 20'000);
    double largeMs = 0;
    double smallMs = 0;
    for (auto _ : state) {
        smallMs = allocateOnce(small);
        largeMs = allocateOnce(large);
        if (smallMs < 0 || largeMs < 0) {
            state.SkipWithError("the allocation found no sales value");
            return;
        }
    }
    state.counters["large_journal_ms"] = largeMs;
    state.counters["small_journal_ms"] = smallMs;
    state.counters["ratio"] = largeMs / smallMs;
}
BENCHMARK(BM_PriceAllocationOverAMillionRecordJournal)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
