// The card blacklist import at login of a full list of 100,000 16-digit numbers in four blocks,
// from the bank's file to DALMO.012 and the bank settings record, inside its write bracket,
// beside a plain pass that reads the same bank file line by line and writes each number once as
// a 23-byte record (ratio at most 8).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <span>
#include <string>

#include "cards/card_blacklist.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "tests/support/system_records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using BlacklistBenchClock = std::chrono::steady_clock;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kBlacklistBenchNumbers = 100'000;
constexpr int kBlacklistBenchBlocks = 4;

double blacklistBenchSecondsSince(BlacklistBenchClock::time_point from) {
    return std::chrono::duration<double>(BlacklistBenchClock::now() - from).count();
}

// Four blocks of a full list of day 348, each of its own card prefix and 25,000 numbers.
std::string blacklistBenchFile() {
    std::string bytes;
    const int perBlock = kBlacklistBenchNumbers / kBlacklistBenchBlocks;
    char line[32];
    for (int block = 1; block <= kBlacklistBenchBlocks; ++block) {
        std::snprintf(line, sizeof line, "0SV348%02d20261214\r\n", block);
        bytes += line;
        std::snprintf(line, sizeof line, "3457%d00000\r\n", block);
        bytes += line;
        for (int n = 0; n < perBlock; ++n) {
            std::snprintf(line, sizeof line, "4%c%08d0\r\n", static_cast<char>('1' + n % 3),
                          n * 37 + 1);
            bytes += line;
        }
        std::snprintf(line, sizeof line, "9%05d\r\n", perBlock);
        bytes += line;
    }
    return bytes;
}

// Each number line read and written once as a list record would be, through one buffer.
std::size_t writeBlacklistPlainly(const std::string& source, const std::string& target) {
    const std::string text = platform::File::openSharedRead(source).readAll();
    platform::File out =
        platform::File::open(target, platform::Access::ReadWrite, platform::Share::DenyWrite,
                             platform::Create::IfMissing);
    out.truncate(0);
    std::string records;
    std::string prefix;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.starts_with("3")) prefix = line.substr(1, 8);
        if (!line.starts_with("4")) continue;
        std::string number = prefix + line.substr(2, 8);
        number.resize(19, '0');
        records += number + line[1] + "9\r\n";
    }
    out.writeAt(0, std::span<const char>(records.data(), records.size()));
    out.sync();
    return records.size();
}

void BM_CardBlacklistFullListOf100000(benchmark::State& state) {
    TestTill t("01");
    const std::string data = t->dataFolder;
    const double today = platform::dayNumber(2026, 12, 14) + 0.4;
    t.clock->set(today);
    testing_support::SystemRecords records = testing_support::markedSystemRecords("01", data, "B");
    records.bank.blacklistFile = "SULKU";
    records.bank.blacklistSequence = "340";
    records.bank.blacklistDate = platform::wholeDay(today) - 1;
    testing_support::writeSystemRecords(data, records);
    t->bankSettings = records.bank;
    t->storeRecord = records.store;
    core::manageDataFiles(*t, 0);
    const std::string bank = blacklistBenchFile();
    double importSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        writeBytes(data + "SULKU", bank);
        auto start = BlacklistBenchClock::now();
        benchmark::DoNotOptimize(writeBlacklistPlainly(data + "SULKU", data + "PLAIN.012"));
        plainSeconds += blacklistBenchSecondsSince(start);
        start = BlacklistBenchClock::now();
        cards::importCardBlacklist(*t);
        importSeconds += blacklistBenchSecondsSince(start);
        const int64_t listed = platform::fileLength(data + "DALMO.012");
        if (listed != (kBlacklistBenchNumbers + 2) * 23 || platform::fileExists(data + "SULKU") ||
            !t.boxes.shown().empty()) {
            state.SkipWithError("the import did not take the whole list");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["import_ms"] = importSeconds / runs * 1000;
    state.counters["plain_ms"] = plainSeconds / runs * 1000;
    state.counters["ratio"] = importSeconds / plainSeconds;
}
BENCHMARK(BM_CardBlacklistFullListOf100000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
