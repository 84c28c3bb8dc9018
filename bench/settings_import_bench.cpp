// The account mapping import of 10,000 lines against writing the registry file it produces once
// plainly, as safely as the registry is always replaced (under a work name and flushed, renamed,
// the folder flushed): the import reads, checks and stores every pair and should cost little more
// than the one write. And reads of single values from the unchanged registry file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/product_data_set.h"
#include "core/settings_import.h"
#include "platform/registry.h"
#include "tests/support/till_fixture.h"

namespace {

constexpr int kLines = 10'000;

std::string accountName(int i) {
    return "Myynti " + std::to_string(i) + " %";
}

std::string mappingFile() {
    std::string text;
    for (int i = 0; i < kLines; ++i)
        text += "\"" + accountName(i) + "\"," + std::to_string(3000 + i % 900) + "\r\n";
    return text;
}

// The registry file the import writes, taken from one import.
std::string importedRegistryText() {
    testing_support::TestTill t("01");
    testing_support::writeBytes(t->programFolder + "nwtili.txt", mappingFile());
    core::importAccountMapping(*t);
    return testing_support::readBytes(t->registry.file());
}

void BM_ImportAccountMapping(benchmark::State& state) {
    testing_support::TestTill t("01");
    const std::string mapping = mappingFile();
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(t->registry.file().c_str());
        testing_support::writeBytes(t->programFolder + "nwtili.txt", mapping);
        state.ResumeTiming();
        core::importAccountMapping(*t);
    }
    if (t->registry.section("Muuntotaulu").size() != kLines || !t.boxes.shown().empty())
        state.SkipWithError("the import did not store every line");
}
BENCHMARK(BM_ImportAccountMapping)->Unit(benchmark::kMillisecond);

void BM_PlainRegistryWrite(benchmark::State& state) {
    testing_support::TempFolder folder;
    const std::string text = importedRegistryText();
    const std::string path = folder.file("registry.ini");
    for (auto _ : state) bench::replaceSoundly(path, text);
}
BENCHMARK(BM_PlainRegistryWrite)->Unit(benchmark::kMillisecond);

void BM_RegistryReads(benchmark::State& state) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder.file("registry.ini"), importedRegistryText());
    const platform::Registry registry(folder.file("registry.ini"));
    std::vector<std::string> keys;
    for (int i = 0; i < kLines; ++i) keys.push_back(accountName(i));
    for (auto _ : state) {
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(registry.get("Muuntotaulu", key));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RegistryReads)->Unit(benchmark::kMillisecond);

}  // namespace
