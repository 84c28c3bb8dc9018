// The benefit lookup over a table of 100,000 records, timed beside one plain read of DALMO.007
// that decodes each record (ratio at most 2); and the rebuild of the table from campaign files
// giving 100,000 records, timed beside writing those records plainly over the file of the round
// before and flushing it to disk (ratio at most 2).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/record_files.h"
#include "customers/benefit_record.h"
#include "customers/benefit_table.h"
#include "customers/customer_benefit.h"
#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TestTill;

// Also the divisor of the rebuild's work: ten campaigns share the records, 10,000 lines to each
// file.
constexpr int kBenefitRecords = 100'000;
constexpr int kCampaigns = 10;
// Lies between the 45990 and 46010 that head every campaign file the rebuild reads.
constexpr double kBenefitDay = 46000.5;

double benefitSecondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Record n names product n of the customers of group 2.
std::string benefitPatternOf(int n) {
    // Starting at 100,000 keeps every code six digits for n up to 99,999, so all patterns are
    // equally long. Record 42 gets 100042 followed by seven spaces, filling the 13 characters of
    // the code.
    const std::string code = std::to_string(100'000 + n);
    return "000002????????????" + code + std::string(13 - code.size(), ' ');
}

// The register with its three keys is on disk and the clock stands at the benchmark's day before
// manageDataFiles runs over the data set.
void openBenefitBenchDataSet(TestTill& t) {
    testing_support::RegisterDataSet data;
    data.key("**");
    data.key("CKANTA");
    data.key("DKAMPANJA");
    data.write(t.folder->path());
    t.clock->set(kBenefitDay);
    core::manageDataFiles(*t, 0);
}

// Reads the file in one go and walks the bytes in memory. The sum is returned so that the caller
// can hand it to DoNotOptimize; otherwise the decoding could be dropped as unused work.
int64_t decodeEveryBenefit(const std::string& path) {
    const std::string bytes = platform::File::openSharedRead(path).readAll();
    int64_t sum = 0;
    customers::forEachBenefitRecord(
        bytes, [&](const customers::BenefitRecord& record) { sum += record.value.raw(); });
    return sum;
}

void BM_BenefitLookupOverTheWholeTable(benchmark::State& state) {
    TestTill t("01");
    openBenefitBenchDataSet(t);
    std::string table;
    for (int n = 0; n < kBenefitRecords; ++n) {
        customers::BenefitRecord record;
        record.pattern = benefitPatternOf(n);
        // Runs from -1 to -50 and is never zero: record 149 gives -(149 % 50) - 1 = -50.
        record.value = platform::Currency::fromUnits(-(n % 50) - 1);
        record.benefitKey = 3;
        table += testing_support::bytesOf(record);
    }
    const std::string path = t->dataFolder + customers::kBenefitTableName;
    testing_support::writeBytes(path, table);
    // Ends in 100500 padded to 13 characters, the same code field that benefitPatternOf(500)
    // builds.
    const std::string itemText = "000005000006100500       ";
    double lookupSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(
            customers::applyCustomerBenefit(*t, itemText, platform::Currency::fromUnits(10)));
        lookupSeconds += benefitSecondsSince(start);
        start = Clock::now();
        // The plain read follows the lookup in the same round and on the same file, so both sums
        // cover equally many runs and their quotient is the ratio of the means.
        benchmark::DoNotOptimize(decodeEveryBenefit(path));
        readSeconds += benefitSecondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lookup_ms"] = lookupSeconds / runs * 1000;
    state.counters["plain_read_ms"] = readSeconds / runs * 1000;
    state.counters["ratio"] = lookupSeconds / readSeconds;
}
// The time the table shows for one iteration holds the lookup and the plain read together; the
// counters tell them apart.
BENCHMARK(BM_BenefitLookupOverTheWholeTable)->Iterations(20)->Unit(benchmark::kMillisecond);

// Builds the same records twice: as campaign files for the rebuild to read, and as ready bytes in
// plainTable for the plain writer. The preparation stays outside both timed spans.
void BM_BenefitTableRebuild(benchmark::State& state) {
    TestTill t("01");
    openBenefitBenchDataSet(t);
    constexpr int kLinesEach = kBenefitRecords / kCampaigns;
    std::string plainTable;
    for (int campaign = 0; campaign < kCampaigns; ++campaign) {
        std::string text = " 46010\r\n 45990\r\nKAMPANJA" + std::to_string(campaign) +
                           "\r\n-10\r\n0\r\n0\r\n0\r\n1\r\n";
        for (int n = 0; n < kLinesEach; ++n) {
            const std::string line = benefitPatternOf(campaign * kLinesEach + n);
            text += line + "\r\n";
            customers::BenefitRecord record;
            record.pattern = line;
            record.value = platform::Currency::fromUnits(-10);
            record.benefitKey = 4 + campaign;
            plainTable += testing_support::bytesOf(record);
        }
        text += "*\r\n";
        // The campaign number fills a single digit of the name, a0000.0ET to a0009.0ET, which
        // holds as long as kCampaigns is at most 10.
        testing_support::writeBytes(t->dataFolder + "a000" + std::to_string(campaign) + ".0ET",
                                    text);
    }
    const std::string table = t->dataFolder + customers::kBenefitTableName;
    const std::string plainPath = t->dataFolder + "plain.007";
    double rebuildSeconds = 0;
    double writeSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        customers::rebuildBenefitTable(*t);
        rebuildSeconds += benefitSecondsSince(start);
        // Checked after the rebuild's time is taken, so it costs the figure nothing. It compares
        // lengths, hence the number of records and not their contents. On a mismatch the counters
        // are left unset and the reported error makes the run fail.
        if (platform::fileLength(table) != static_cast<int64_t>(plainTable.size())) {
            state.SkipWithError("the rebuild wrote another table");
            return;
        }
        // The plain writer puts its records over the table it wrote the round before, as the
        // rebuild replaces the table of the round before.
        start = Clock::now();
        {
            // The inner block closes the file before the time is taken, so the close counts as
            // part of the plain write.
            platform::File plain =
                platform::File::open(plainPath, platform::Access::ReadWrite,
                                     platform::Share::DenyWrite, platform::Create::IfMissing);
            plain.truncate(0);
            plain.writeAt(0, plainTable);
            // Without the flush the plain side would mostly measure a copy into the system's
            // cache, and the ratio would compare unlike things.
            plain.sync();
        }
        writeSeconds += benefitSecondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rebuild_ms"] = rebuildSeconds / runs * 1000;
    state.counters["plain_write_ms"] = writeSeconds / runs * 1000;
    state.counters["ratio"] = rebuildSeconds / writeSeconds;
}
BENCHMARK(BM_BenefitTableRebuild)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
