// The purge of old data over half a year of a year's data (1,000,000 journal records, 100,000
// products, 200,000 versions, 10,000 customers) beside, in the same run, a plain copy of the same
// files, each read and written once and flushed: the purge should take at most three times as
// long, as it reads each file once and writes each new one once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "admin/old_data_purge.h"
#include "admin/settings_window.h"
#include "bench/product_data_set.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/till_pointer.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "products/product_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/system_records.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::bytesOf;
using testing_support::TestTill;

constexpr int32_t kPurgedJournal = 1'000'000;
constexpr int32_t kPurgedProducts = 100'000;
constexpr int32_t kPurgedVersions = 200'000;
constexpr int32_t kPurgedCustomers = 10'000;
constexpr int32_t kPurgedGroups = 100;
constexpr int32_t kYearStart = 40179;  // 1.1.2010
constexpr const char* kPurgedFiles[] = {"DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004",
                                        "DALMO.005", "DALMO.006", "DALMO.014"};

// Appends records to a file in large blocks.
class PurgeBenchWriter {
  public:
    explicit PurgeBenchWriter(const std::string& path)
        : file_(platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyNone,
                                     platform::Create::IfMissing)) {
        file_.truncate(0);
    }
    ~PurgeBenchWriter() { flushBlock(); }
    template <class T>
    void add(const T& record) {
        block_ += bytesOf(record);
        if (block_.size() >= (1u << 22)) flushBlock();
    }

  private:
    void flushBlock() {
        file_.writeAt(at_, block_);
        at_ += static_cast<int64_t>(block_.size());
        block_.clear();
    }
    platform::File file_;
    std::string block_;
    int64_t at_ = 0;
};

void writePurgeData(TestTill& t) {
    const std::string folder = t.folder->path();
    t->files.closeAll();
    testing_support::writeSystemRecords(folder,
                                        testing_support::markedSystemRecords("01", "", "B"));
    {
        // Groups 1 to 100, customers after them, in key order in both key files.
        PurgeBenchWriter keys(folder + "DALMO.005");
        PurgeBenchWriter keyIndex(folder + "DALMO.006");
        std::vector<core::KeyRecord> all;
        for (int32_t i = 0; i < kPurgedGroups + kPurgedCustomers; ++i) {
            core::KeyRecord key;
            key.recordNumber = i + 1;
            key.key = i < kPurgedGroups ? bench::numbered("R%06d", i)
                                        : bench::numbered("A%08d", i - kPurgedGroups);
            key.lastEventRecord = i < kPurgedGroups ? 0 : (i * 97) % kPurgedJournal + 1;
            keys.add(key);
            all.push_back(key);
        }
        std::sort(all.begin(), all.end(),
                  [](const core::KeyRecord& a, const core::KeyRecord& b) { return a.key < b.key; });
        for (const core::KeyRecord& key : all) keyIndex.add(key);
        PurgeBenchWriter info(folder + "DALMO.014");
        const customers::KeyInfoRecord blank;
        for (int32_t i = 0; i < kPurgedGroups + kPurgedCustomers; ++i) info.add(blank);
    }
    {
        PurgeBenchWriter index(folder + "DALMO.001");
        PurgeBenchWriter items(folder + "DALMO.002");
        PurgeBenchWriter versions(folder + "DALMO.003");
        products::ProductRecord product;
        product.name = "TUOTE";
        for (int32_t i = 0; i < kPurgedProducts; ++i) {
            product.code = bench::numbered("P%010d", i);
            product.groupKeyRecord = 1 + i % kPurgedGroups;
            product.lastLogRecord = (i * 13) % kPurgedJournal + 1;
            product.previousVersion = 2 * i + 2;
            items.add(product);
            core::IndexEntryRecord entry;
            entry.key = product.code;
            entry.recordNumber = i + 1;
            index.add(entry);
        }
        for (int32_t i = 0; i < kPurgedVersions; ++i) {
            product.code = bench::numbered("P%010d", i / 2);
            product.inventoryDate = kYearStart + 365.0 * i / kPurgedVersions;
            product.previousVersion = i % 2 == 1 ? i : 0;
            versions.add(product);
        }
    }
    {
        PurgeBenchWriter journal(folder + "DALMO.004");
        core::LogRecord line;
        line.setType(core::LogRecordType::SaleLine);
        line.storeId = "01";
        line.tillId = "01";
        line.userCode = "ANN";
        for (int32_t i = 0; i < kPurgedJournal; ++i) {
            line.eventTime = kYearStart + 365.0 * i / kPurgedJournal;
            line.keyRecordNumber = kPurgedGroups + 1 + i % kPurgedCustomers;
            line.link = i > kPurgedCustomers ? i - kPurgedCustomers + 1 : 0;
            line.productChainLink = i > 50 ? i - 50 : 0;
            line.itemCode = bench::numbered("P%010d", i % kPurgedProducts);
            journal.add(line);
        }
    }
    core::TillPointerRecord pointers;
    pointers.lastLogRecord = platform::Currency::fromUnits(kPurgedJournal);
    pointers.baseLogRecord = platform::Currency::fromUnits(kPurgedJournal);
    testing_support::writeBytes(folder + "DALMO.01H", bytesOf(pointers));
    platform::flushFolder(folder);
}

// The plain copy: each file read and written once in large blocks, then flushed.
void copyPurgedFilesPlainly(const std::string& folder) {
    for (const char* name : kPurgedFiles) {
        const platform::File from = platform::File::openSharedRead(folder + name);
        platform::File to = platform::File::open(
            folder + "COPY." + std::string(name).substr(6), platform::Access::ReadWrite,
            platform::Share::DenyNone, platform::Create::IfMissing);
        to.truncate(0);
        std::string block(1u << 20, '\0');
        int64_t at = 0;
        for (;;) {
            const std::size_t read = from.readAt(at, block);
            if (read == 0) break;
            to.writeAt(at, std::span<const char>(block.data(), read));
            at += static_cast<int64_t>(read);
        }
        to.sync();
    }
    platform::flushFolder(folder);
}

double purgeSecondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OldDataPurgeBesideAPlainCopy(benchmark::State& state) {
    TestTill t("01");
    t->users.sellerCode = "ANN";
    auto& window = t.app.form<admin::SettingsWindow>(*t);
    double purgeSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        writePurgeData(t);
        core::manageDataFiles(*t, 0);
        window.pvmix.setTag(std::to_string(kYearStart + 182));
        for (int box : {12, 13, 15, 16}) window.Chk[box].setValue(1);
        copySeconds += purgeSecondsOf([&] { copyPurgedFilesPlainly(t.folder->path()); });
        purgeSeconds += purgeSecondsOf([&] {
            core::enterWriteMode(*t);
            admin::purgeOldData(*t, window);
            core::leaveWriteMode(*t);
        });
        if (!t.boxes.shown().empty()) state.SkipWithError(t.boxes.shown().back().prompt.c_str());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["purge_ms"] = purgeSeconds / runs * 1e3;
    state.counters["plain_copy_ms"] = copySeconds / runs * 1e3;
    state.counters["ratio"] = purgeSeconds / copySeconds;
}
BENCHMARK(BM_OldDataPurgeBesideAPlainCopy)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
