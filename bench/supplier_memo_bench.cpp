// 1,000 supplier memos read at random out of 10,000, each read opening both memo files and
// bisecting the index as the goods receipt does, beside reads that open both files in the same
// way and take the same index entry and text by number: the ratio stays at or below 3. Both sides
// open the files for every read, so the ratio weighs the search against reading by number.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/index_entry.h"
#include "goodsin/memo_text_record.h"
#include "goodsin/supplier_memos.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStoredMemos = 10'000;
constexpr int kMemoReads = 1'000;

std::string benchSupplierCode(int n) {
    char code[16];
    std::snprintf(code, sizeof code, "T%06d", n);
    return code;
}

template <class Record>
void appendRecordBytes(std::string& bytes, const Record& record) {
    const auto encoded = platform::encodeRecord(record);
    bytes.append(encoded.begin(), encoded.end());
}

// The index in code order, the texts in the reverse order, as suppliers added over the years.
void writeBenchMemoFiles(const std::string& folder) {
    std::string index;
    std::string texts;
    for (int n = 0; n < kStoredMemos; ++n) {
        core::IndexEntryRecord entry;
        entry.key = benchSupplierCode(n);
        entry.recordNumber = kStoredMemos - n;
        appendRecordBytes(index, entry);
    }
    for (int record = 1; record <= kStoredMemos; ++record) {
        goodsin::MemoTextRecord memo;
        memo.code = benchSupplierCode(kStoredMemos - record);
        memo.memoText = "Muistio " + memo.code.trimmed();
        appendRecordBytes(texts, memo);
    }
    std::ofstream(folder + "DALMO.019", std::ios::binary) << index;
    std::ofstream(folder + "DALMO.020", std::ios::binary) << texts;
}

std::vector<int> benchMemoPicks() {
    std::mt19937 random(87);
    std::uniform_int_distribution<int> pick(0, kStoredMemos - 1);
    std::vector<int> picks(kMemoReads);
    for (int& n : picks) n = pick(random);
    return picks;
}

void BM_SupplierMemoReadsBesideReadsByNumber(benchmark::State& state) {
    testing_support::TestTill t;
    writeBenchMemoFiles(t->dataFolder);
    const std::vector<int> picks = benchMemoPicks();
    double memoSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const int n : picks) {
            if (goodsin::readSupplierMemo(*t, benchSupplierCode(n)).empty())
                return state.SkipWithError("a memo was not found");
        }
        memoSeconds += std::chrono::duration<double>(Clock::now() - start).count();

        start = Clock::now();
        for (const int n : picks) {
            const auto index = platform::File::openSharedRead(t->dataFolder + "DALMO.019");
            const auto texts = platform::File::openSharedRead(t->dataFolder + "DALMO.020");
            const auto entry = core::readRecord<core::IndexEntryRecord>(index, n + 1);
            const auto memo = core::readRecord<goodsin::MemoTextRecord>(texts, entry->recordNumber);
            if (memo->memoText.isBlank()) return state.SkipWithError("a memo was blank");
        }
        plainSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["memo_reads_ms"] = memoSeconds / runs * 1000;
    state.counters["reads_by_number_ms"] = plainSeconds / runs * 1000;
    state.counters["ratio"] = memoSeconds / plainSeconds;
}
BENCHMARK(BM_SupplierMemoReadsBesideReadsByNumber)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
