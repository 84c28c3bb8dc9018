// The campaign window's list of 10,000 campaign files and the load of the last of them in name
// order, timed beside reading lines 1 to 3 of every file plainly (ratio at most 3).

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "customers/campaign_catalogue.h"
#include "platform/file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using CatalogueClock = std::chrono::steady_clock;

// The most that four-digit file numbers allow, 0000 to 9999.
constexpr int kCatalogueCampaigns = 10'000;

double catalogueSecondsSince(CatalogueClock::time_point from) {
    return std::chrono::duration<double>(CatalogueClock::now() - from).count();
}

// Pads to four digits, so 42 gives 0042 and names sort as their numbers do. n must lie between 0
// and 9999, because a fifth digit would make the unsigned padding length wrap round.
std::string catalogueNumber(int n) {
    std::string digits = std::to_string(n);
    return std::string(4 - digits.size(), '0') + digits;
}

// Each campaign limits a customer group and three products.
void writeCatalogueCampaigns(const std::string& folder) {
    for (int n = 0; n < kCatalogueCampaigns; ++n) {
        const std::string number = catalogueNumber(n);
        testing_support::writeBytes(
            folder + "a" + number + ".0ET",
            " 46010\r\n 45990\r\nKAMPANJA " + number +
                "\r\n-10\r\n1\r\n0\r\n0\r\n1\r\n000002??????????????1001         \r\n"
                "000002??????????????1002         \r\n000002??????????????1003         \r\n"
                "*\r\nC000002\r\nT1001\r\nT1002\r\nT1003\r\n");
    }
}

// Lines 1 to 3 of every campaign file, read one file after the other.
std::size_t readCampaignHeadsPlainly(const std::string& folder) {
    std::size_t characters = 0;
    std::string line;
    for (int n = 0; n < kCatalogueCampaigns; ++n) {
        // Binary mode keeps the carriage return on each line, so every file adds 7 + 7 + 14 = 28
        // characters on any platform.
        std::ifstream file(folder + "a" + catalogueNumber(n) + ".0ET", std::ios::binary);
        // The line count is tested before getline, so a fourth line is never asked for.
        for (int lineNumber = 0; lineNumber < 3 && std::getline(file, line); ++lineNumber)
            characters += line.size();
    }
    return characters;
}

void BM_CampaignListAndLastLoad(benchmark::State& state) {
    testing_support::TestTill t("01");
    // File names are appended directly, so the folder must end in a separator.
    const std::string folder = t->dataFolder;
    writeCatalogueCampaigns(folder);
    // With padded numbers the highest campaign is also the last by name.
    const std::string lastName = "KAMPANJA " + catalogueNumber(kCatalogueCampaigns - 1);
    double catalogueSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto start = CatalogueClock::now();
        const auto rows = customers::listCampaignRows(folder, "");
        const auto last = customers::findCampaignByName(folder, lastName);
        catalogueSeconds += catalogueSecondsSince(start);
        // Checked after the clock is read, so it costs the catalogue nothing. A missing campaign
        // is caught before its keys are looked at, and the return leaves the counters unset.
        if (rows.size() != static_cast<std::size_t>(kCatalogueCampaigns) || !last ||
            last->keys.size() != 4) {
            state.SkipWithError("the catalogue did not find every campaign");
            return;
        }
        start = CatalogueClock::now();
        // Using the character count keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(readCampaignHeadsPlainly(folder));
        plainSeconds += catalogueSecondsSince(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["list_and_load_ms"] = catalogueSeconds / runs * 1000;
    state.counters["plain_heads_ms"] = plainSeconds / runs * 1000;
    state.counters["ratio"] = catalogueSeconds / plainSeconds;
}
BENCHMARK(BM_CampaignListAndLastLoad)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
