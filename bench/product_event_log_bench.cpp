// The product's event log reads the product's own chain backwards, at most 21 records, so it
// costs the same in a journal of a thousand records as in one of a million.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/file_table.h"
#include "core/log_record.h"
#include "devices/product_event_log.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "products/product_record.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int32_t kProductEvents = 25;

// A journal of `records` records (the others blank, as those of other products would be read
// never) with the product's 25 sales spread over it; returns the product.
products::ProductRecord makeJournal(const std::string& path, int32_t records) {
    std::filesystem::resize_file(path,
                                 static_cast<std::uintmax_t>(records) * core::LogRecord::kSize);
    platform::File journal = platform::File::open(
        path, platform::Access::ReadWrite, platform::Share::DenyNone, platform::Create::IfMissing);
    const int32_t spacing = records / kProductEvents;
    int32_t previous = 0;
    for (int32_t event = 1; event <= kProductEvents; ++event) {
        core::LogRecord record;
        record.recordType = "M";
        record.eventTime = 45'000 + event;
        record.amount2 = platform::Currency::fromUnits(3);
        record.amount3 = platform::Currency::fromUnits(1);
        record.productChainLink = previous;
        previous = event * spacing;
        core::writeRecord(journal, previous, record);
    }
    products::ProductRecord product;
    product.code = "1001";
    product.lastLogRecord = previous;
    return product;
}

void drawEventLog(benchmark::State& state, int32_t records) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.004");
    testing_support::writeBytes(path, "");
    const products::ProductRecord product = makeJournal(path, records);
    const platform::File journal = platform::File::open(
        path, platform::Access::Read, platform::Share::DenyNone, platform::Create::IfMissing);
    for (auto _ : state) {
        benchmark::DoNotOptimize(devices::productEventLogLines(journal, product, 45'100));
    }
}

void BM_ProductEventLogInThousandRecords(benchmark::State& state) {
    drawEventLog(state, 1'000);
}
BENCHMARK(BM_ProductEventLogInThousandRecords)->Unit(benchmark::kMicrosecond);

void BM_ProductEventLogInMillionRecords(benchmark::State& state) {
    drawEventLog(state, 1'000'000);
}
BENCHMARK(BM_ProductEventLogInMillionRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
