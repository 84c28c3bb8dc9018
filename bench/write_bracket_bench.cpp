// An outermost write-mode bracket that changes every core file against the eight flushes it cannot
// avoid: the bracket should cost little more than the flushes themselves. A bracket that only reads
// flushes nothing and is timed beside it.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "core/record_files.h"
#include "platform/file.h"
#include "tests/support/till_fixture.h"

namespace {

void fillCoreFiles(const std::string& folder) {
    for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004",
                             "DALMO.005", "DALMO.006", "DALMO.014"})
        testing_support::writeBytes(folder + name, std::string(4096, 'x'));
}

void runBrackets(benchmark::State& state, bool writeEveryFile) {
    testing_support::TestTill t("01");
    fillCoreFiles(t.folder->path());
    core::manageDataFiles(*t, 0);
    const std::string byte = "y";
    for (auto _ : state) {
        core::enterWriteMode(*t);
        if (writeEveryFile) {
            for (int slot :
                 {core::kSystemSlot, core::kItemIndexSlot, core::kItemSlot, core::kItemHistorySlot,
                  core::kJournalSlot, core::kKeySlot, core::kKeyIndexSlot, core::kKeyInfoSlot})
                t->files.at(slot).writeAt(0, byte);
        }
        core::leaveWriteMode(*t);
    }
}

void BM_WritingBracket(benchmark::State& state) {
    runBrackets(state, true);
}
BENCHMARK(BM_WritingBracket)->Unit(benchmark::kMicrosecond);

void BM_ReadOnlyBracket(benchmark::State& state) {
    runBrackets(state, false);
}
BENCHMARK(BM_ReadOnlyBracket)->Unit(benchmark::kMicrosecond);

void BM_EightFsyncs(benchmark::State& state) {
    testing_support::TempFolder folder;
    fillCoreFiles(folder.path());
    for (auto _ : state) {
        for (const char* name : {"DALMO.004", "DALMO.000", "DALMO.001", "DALMO.002", "DALMO.005",
                                 "DALMO.006", "DALMO.014", "DALMO.003"}) {
            // The same change as the bracket makes, so that each flush has as much to write.
            platform::File::openWriteLocked(folder.path() + name).writeAt(0, std::string("y"));
            platform::flushFile(folder.path() + name);
        }
    }
}
BENCHMARK(BM_EightFsyncs)->Unit(benchmark::kMicrosecond);

}  // namespace
