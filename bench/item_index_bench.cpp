// The item index with a million entries: a code lookup costs a few 18-byte reads, not a scan,
// and an insertion at the front moves the tail in large blocks, not record by record.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "platform/record_codec.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int32_t kEntries = 1'000'000;
constexpr int32_t kItemRecords = 1000;
constexpr uint64_t kReadLimit = 25;

std::string codeOf(int32_t i) {
    char code[16];
    std::snprintf(code, sizeof code, "1%011d", i * 2);
    return code;
}

template <class T>
std::string bytesOf(const T& record) {
    const auto bytes = platform::encodeRecord(record);
    return std::string(bytes.begin(), bytes.end());
}

// A data set whose index has a million sorted product codes. The entries share a thousand item
// records: the search reads only the one its hit points to.
void makeDataSet(TestTill& t) {
    std::string index;
    index.reserve(static_cast<std::size_t>(kEntries) * core::IndexEntryRecord::kSize);
    for (int32_t i = 0; i < kEntries; ++i) {
        core::IndexEntryRecord entry;
        entry.key = codeOf(i);
        entry.recordNumber = i % kItemRecords + 1;
        index += bytesOf(entry);
    }
    writeBytes(t.folder->file("DALMO.001"), index);
    std::string items;
    for (int32_t i = 0; i < kItemRecords; ++i) {
        products::ProductRecord product;
        product.code = codeOf(i);
        items += bytesOf(product);
    }
    writeBytes(t.folder->file("DALMO.002"), items);
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
}

// A fixed pseudo-random walk over the entries, the same on every run.
struct Walk {
    uint32_t state = 12345;
    int32_t next() {
        state = state * 1'664'525u + 1'013'904'223u;
        return static_cast<int32_t>(state % kEntries);
    }
};

void reportReads(benchmark::State& state, uint64_t total, uint64_t most, uint64_t lookups) {
    state.counters["index_reads_per_lookup"] =
        benchmark::Counter(static_cast<double>(total) / static_cast<double>(lookups));
    state.counters["max_index_reads"] = benchmark::Counter(static_cast<double>(most));
    if (most > kReadLimit) state.SkipWithError("a lookup read more than 25 index entries");
}

// Looks codes up in walk order (each with `suffix` appended) and reports the index reads.
void measureLookups(benchmark::State& state, TestTill& t, const std::string& suffix) {
    Walk walk;
    uint64_t total = 0, most = 0, lookups = 0;
    for (auto _ : state) {
        const std::string code = codeOf(walk.next()) + suffix;
        const uint64_t before = t->files.at(core::kItemIndexSlot).readCount();
        benchmark::DoNotOptimize(core::findItemByCode(*t, code).recordNumber);
        const uint64_t reads = t->files.at(core::kItemIndexSlot).readCount() - before;
        total += reads;
        most = std::max(most, reads);
        ++lookups;
    }
    reportReads(state, total, most, lookups);
}

void BM_FindItemByCode(benchmark::State& state) {
    TestTill t("01");
    makeDataSet(t);
    measureLookups(state, t, "");
}
BENCHMARK(BM_FindItemByCode);

// An unknown code inside the write-mode bracket: one full pass. (Outside the bracket a miss is
// searched again after refreshing the read set, so it costs two passes.)
void BM_FindMissingCodeInsideBracket(benchmark::State& state) {
    TestTill t("01");
    makeDataSet(t);
    core::enterWriteMode(*t);
    measureLookups(state, t, "X");
    core::leaveWriteMode(*t);
}
BENCHMARK(BM_FindMissingCodeInsideBracket);

// The unit of the lookup's cost: one 18-byte read at a random place of the index.
void BM_OneIndexEntryRead(benchmark::State& state) {
    TestTill t("01");
    makeDataSet(t);
    const platform::File& index = t->files.at(core::kItemIndexSlot);
    Walk walk;
    std::array<char, core::IndexEntryRecord::kSize> entry{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.readAt(int64_t{walk.next()} * 18, entry));
    }
}
BENCHMARK(BM_OneIndexEntryRead);

// Moving the first buffer.size() bytes of `file` one entry up in a single read and write.
void plainCopy(platform::File& file, std::vector<char>& buffer) {
    file.readAt(0, buffer);
    file.writeAt(core::IndexEntryRecord::kSize, buffer);
}

// Inserting in front of every entry, timed next to a plain copy of the same bytes.
void BM_InsertItemIndexEntryAtFront(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TestTill t("01");
    makeDataSet(t);
    core::enterWriteMode(*t);
    writeBytes(t.folder->file("copy"), std::string(static_cast<std::size_t>(kEntries) * 18, ' '));
    auto copyFile = platform::File::openWriteLocked(t.folder->file("copy"));
    Clock::duration insertTime{}, copyTime{};
    int32_t n = kEntries;
    for (auto _ : state) {
        const auto start = Clock::now();
        core::insertItemIndexEntry(*t, "0", 1);
        insertTime += Clock::now() - start;

        state.PauseTiming();
        std::vector<char> buffer(static_cast<std::size_t>(n) * 18);
        const auto copyStart = Clock::now();
        plainCopy(copyFile, buffer);
        copyTime += Clock::now() - copyStart;
        ++n;
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / iterations;
    };
    state.counters["insert_ms"] = ms(insertTime);
    state.counters["plain_copy_ms"] = ms(copyTime);
    state.counters["ratio"] = ms(insertTime) / ms(copyTime);
    core::leaveWriteMode(*t);
}
BENCHMARK(BM_InsertItemIndexEntryAtFront)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
