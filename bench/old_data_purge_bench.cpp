// The purge of old data over half a year of a year's data (1,000,000 journal records, 100,000
// products, 200,000 versions, 10,000 customers) beside, in the same run, a plain copy of the same
// files, each read and written once and flushed: the purge reads each file once and writes each
// new one once, and takes at most twice as long, the rest being what the copy does not do: the
// replaced files' room given back when they are closed and the day check's pass over the
// journal. The second benchmark adds the side files: 2,000 orders and offers, 5,000 invoice
// files, 100 campaign files of 1,000 lines, 1,000 supplier memos and 200,000 card transactions;
// with them too the purge takes at most twice as long as their copy.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "admin/old_data_purge.h"
#include "admin/settings_window.h"
#include "bench/product_data_set.h"
#include "cards/card_transaction_record.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/till_pointer.h"
#include "customers/key_info_record.h"
#include "goodsin/memo_text_record.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "products/product_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/system_records.h"
#include "tests/support/till_fixture.h"

namespace {

using testing_support::bytesOf;
using testing_support::TestTill;

// This count also serves as the number of the last journal record, so the till pointers and the
// day file written in writePurgeData take their value from it.
constexpr int32_t kPurgedJournal = 1'000'000;
constexpr int32_t kPurgedProducts = 100'000;
// Must stay twice kPurgedProducts: version i is given to product i / 2, and product i links to
// version record 2 * i + 2, which for the last product is record 200,000.
constexpr int32_t kPurgedVersions = 200'000;
constexpr int32_t kPurgedCustomers = 10'000;
// Key record numbers run on from one kind to the next: groups 1 to 100, customers 101 to 10,100
// and, when asked for, suppliers 10,101 to 11,100. The other files refer to keys by these numbers,
// so a change here moves them all.
constexpr int32_t kPurgedGroups = 100;
constexpr int32_t kPurgedSuppliers = 1'000;
constexpr int32_t kPurgedOrders = 1'000;  // and as many offers
constexpr int32_t kPurgedInvoiceFiles = 5'000;
constexpr int32_t kPurgedCampaigns = 100;
constexpr int32_t kPurgedCampaignLines = 1'000;
constexpr int32_t kPurgedCardRecords = 200'000;
constexpr int32_t kYearStart = 40179;  // 1.1.2010
// The main data files that writePurgeData fills record by record. The plain copy takes these and
// whatever side files its caller names, so a file added to the data must be added here as well to
// be weighed.
constexpr const char* kPurgedFiles[] = {"DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004",
                                        "DALMO.005", "DALMO.006", "DALMO.014"};

// Appends records to a file in large blocks.
class PurgeBenchWriter {
  public:
    // An existing file is opened with its old content, hence the truncation: a run that writes
    // fewer bytes than the last would otherwise leave old records at the end.
    explicit PurgeBenchWriter(const std::string& path)
        : file_(platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyNone,
                                     platform::Create::IfMissing)) {
        file_.truncate(0);
    }
    // The last, partly filled block reaches the file only here. The data is complete once the
    // writer goes out of scope, which is why writePurgeData keeps its writers in inner blocks.
    ~PurgeBenchWriter() { flushBlock(); }
    template <class T>
    void add(const T& record) {
        block_ += bytesOf(record);
        // A block goes out once it holds 4 MiB (4,194,304 bytes) or slightly more, since a record
        // is never split between two blocks.
        if (block_.size() >= (1u << 22)) flushBlock();
    }

  private:
    // Blocks follow each other without gaps, because the position moves on by just the length
    // written.
    void flushBlock() {
        file_.writeAt(at_, block_);
        at_ += static_cast<int64_t>(block_.size());
        block_.clear();
    }
    platform::File file_;
    std::string block_;
    int64_t at_ = 0;
};

// Rewrites the main data from the start for each run. The till's files are closed first, as they
// are truncated and filled here through other handles. Suppliers are left out unless the side
// files, with their memos, are wanted.
void writePurgeData(TestTill& t, int32_t suppliers = 0) {
    const std::string folder = t.folder->path();
    t->files.closeAll();
    testing_support::writeSystemRecords(folder,
                                        testing_support::markedSystemRecords("01", "", "B"));
    {
        // Groups 1 to 100, customers after them, in key order in both key files.
        PurgeBenchWriter keys(folder + "DALMO.005");
        PurgeBenchWriter keyIndex(folder + "DALMO.006");
        std::vector<core::KeyRecord> all;
        for (int32_t i = 0; i < kPurgedGroups + kPurgedCustomers + suppliers; ++i) {
            core::KeyRecord key;
            key.recordNumber = i + 1;
            key.key = i < kPurgedGroups ? bench::numbered("R%06d", i)
                      : i < kPurgedGroups + kPurgedCustomers
                          ? bench::numbered("A%08d", i - kPurgedGroups)
                          : bench::numbered("HT%05d", i - kPurgedGroups - kPurgedCustomers);
            // Spreads the keys' last events over the journal. The remainder plus 1 stays within 1
            // to 1,000,000: the first customer, i = 100, gets record 9,701. Groups have no event
            // and keep 0.
            key.lastEventRecord = i < kPurgedGroups ? 0 : (i * 97) % kPurgedJournal + 1;
            keys.add(key);
            all.push_back(key);
        }
        // DALMO.005 has been written in record number order, while DALMO.006 needs the same
        // records by key. The two differ: customers (A) sort before suppliers (HT) and groups (R),
        // so the first index entry is record 101.
        std::sort(all.begin(), all.end(),
                  [](const core::KeyRecord& a, const core::KeyRecord& b) { return a.key < b.key; });
        for (const core::KeyRecord& key : all) keyIndex.add(key);
        PurgeBenchWriter info(folder + "DALMO.014");
        const customers::KeyInfoRecord blank;
        // One blank record for each key record, so that both files have the same number of
        // records.
        for (int32_t i = 0; i < kPurgedGroups + kPurgedCustomers + suppliers; ++i) info.add(blank);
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
            // Points to the newer of the product's two versions, counting records from 1. Product
            // 3 links to record 8, record 8 (i = 7) links to 7, and record 7 (i = 6) ends the
            // chain with 0.
            product.previousVersion = 2 * i + 2;
            items.add(product);
            core::IndexEntryRecord entry;
            entry.key = product.code;
            entry.recordNumber = i + 1;
            index.add(entry);
        }
        for (int32_t i = 0; i < kPurgedVersions; ++i) {
            product.code = bench::numbered("P%010d", i / 2);
            // The versions are dated evenly through the year, so the purge limit at day 182 falls
            // among them: those up to i = 99,726 lie before it. The factor 365.0 keeps the
            // division from dropping the part of a day.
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
            // Times rise with the record number, so the journal is in time order. The first
            // 498,631 records fall before the limit day, the rest after it.
            line.eventTime = kYearStart + 365.0 * i / kPurgedJournal;
            line.keyRecordNumber = kPurgedGroups + 1 + i % kPurgedCustomers;
            // Links to the same customer's line one round of 10,000 earlier. Line i = 10,001 is
            // for key record 102 and links to record 2, whose line is also for key record 102.
            line.link = i > kPurgedCustomers ? i - kPurgedCustomers + 1 : 0;
            line.productChainLink = i > 50 ? i - 50 : 0;
            // The codes come round every 100,000 lines, which gives each product ten sale lines
            // over the year.
            line.itemCode = bench::numbered("P%010d", i % kPurgedProducts);
            journal.add(line);
        }
    }
    core::TillPointerRecord pointers;
    // Must agree with the number of records just written to DALMO.004.
    pointers.lastLogRecord = platform::Currency::fromUnits(kPurgedJournal);
    pointers.baseLogRecord = platform::Currency::fromUnits(kPurgedJournal);
    testing_support::writeBytes(folder + "DALMO.01H", bytesOf(pointers));
    // The till's day began after the year's records: every day of the year was closed.
    testing_support::writeBytes(folder + "DALMO.01@", std::to_string(kPurgedJournal) + "\r\n");
    platform::flushFolder(folder);
}

// Takes a day number on the scale of kYearStart: 40179 gives 14,610 days or 1,262,304,000 seconds.
// Access and modification time are both set.
void setPurgeBenchFileTime(const std::string& path, double day) {
    const auto seconds = static_cast<time_t>((day - 25569) * 86400);  // from 1.1.1970, as UTC
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, platform::nativePath(path).c_str(), times, 0);
}

// The side files of the year: customer n's orders and offers, invoice files half of them from
// before the limit, campaign files over the customer keys, a memo of each supplier and the year's
// card transactions.
std::vector<std::string> writePurgeSideData(const std::string& folder) {
    std::vector<std::string> names;
    // Every side file goes through here, so that the returned names cover them all and the plain
    // copy handles the same files as the purge.
    const auto add = [&](const std::string& name, const std::string& bytes) {
        testing_support::writeBytes(folder + name, bytes);
        names.push_back(name);
    };
    for (const char* kind : {"Tilausnumero", "Tarjousnumero"}) {
        for (int32_t n = 0; n < kPurgedOrders; ++n) {
            // Steps of seven give each of the 1,000 documents of a kind its own customer, key
            // records 101, 108 and so on up to 7,094.
            const int32_t customer = kPurgedGroups + 1 + n * 7 % kPurgedCustomers;
            std::string text = bench::numbered("%06d01.01.2010 ", customer) + kind +
                               bench::numbered(" = %05d @MY = ANN", n + 1) +
                               bench::numbered(" @AS = %06d @AV = \r\n", customer);
            for (int line = 0; line < 5; ++line)
                text += bench::numbered("P%010d  1 KPL\r\n", (n * 5 + line) % kPurgedProducts);
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%04X", static_cast<unsigned>(customer & 0xFFFF));
            // The name is the customer's key record in four hex digits and the document number in
            // four decimal ones: the first order, customer 101, is 00650001.0BT. The offer for the
            // same n differs only in the extension.
            add(prefix + bench::numbered("%04d", (n + 1) % 10000) +
                    (std::string(kind) == "Tilausnumero" ? ".0BT" : ".0BX"),
                text);
        }
    }
    for (int32_t n = 0; n < kPurgedInvoiceFiles; ++n) {
        std::string bytes;
        // Fixed records of 84 bytes without line ends, 31 to a file, so 2,604 bytes. Only record
        // 13 refers to a customer, by the digits of its key: 00000042 stands for key A00000042.
        for (int record = 1; record <= 31; ++record) {
            std::string line = record == 13 ? bench::numbered("%08d", n % kPurgedCustomers)
                                            : bench::numbered("RIVI %d", record);
            line.resize(84, ' ');
            bytes += line;
        }
        const std::string name = bench::numbered("K-%05d.LKU", n);
        add(name, bytes);
        // Has to follow the writing, which would set the file's time to the present. Files up to n
        // = 2,493 end up older than the limit day.
        setPurgeBenchFileTime(folder + name, kYearStart + 365.0 * n / kPurgedInvoiceFiles);
    }
    for (int32_t n = 0; n < kPurgedCampaigns; ++n) {
        std::string text = " 40900\r\n 40179\r\nKAMPANJA\r\n-10\r\n1\r\n1\r\n0\r\n0\r\n";
        // The 12 taken off are the 8 lines before the rows and the 4 after them, so that a file
        // has 1,000 lines in all.
        for (int32_t line = 0; line < kPurgedCampaignLines - 12; ++line)
            text +=
                bench::numbered("%06d", kPurgedGroups + 1 + (n * 31 + line) % kPurgedCustomers) +
                bench::numbered("%06d", 1 + line % kPurgedGroups) + "??????" +
                bench::numbered("P%010d  \r\n", line);
        text += "*\r\nC000001\r\nR000002\r\nT1\r\n";
        add(bench::numbered("a%04d.0ET", n), text);
    }
    std::string index;
    std::string memos;
    for (int32_t n = 0; n < kPurgedSuppliers; ++n) {
        core::IndexEntryRecord entry;
        entry.key = bench::numbered("T%05d", n);
        entry.recordNumber = n + 1;
        index += bytesOf(entry);
        goodsin::MemoTextRecord memo;
        // Taken from the index entry, so that the code in the memo and the key that leads to it
        // cannot differ.
        memo.code = entry.key.view();
        memo.memoText = bench::numbered("Tilaukset maanantaisin, toimittaja %d", n);
        memos += bytesOf(memo);
    }
    add("DALMO.019", index);
    add("DALMO.020", memos);
    std::string cards;
    cards.reserve(static_cast<std::size_t>(kPurgedCardRecords) * 83);
    for (int32_t n = 0; n < kPurgedCardRecords; ++n) {
        cards::CardTransactionRecord card;
        const double day = kYearStart + 365.0 * n / kPurgedCardRecords;
        const platform::CivilDate date = platform::civilDate(day);
        // The reference begins with the date as two digits each of year, month and day, then 01
        // and a running number. The first transaction, on 1.1.2010, gets 10010101000000.
        card.archiveReference =
            bench::numbered("%02d", date.year % 100) + bench::numbered("%02d", date.month) +
            bench::numbered("%02d", date.day) + bench::numbered("01%06d", n % 1000000);
        cards += bytesOf(card);
    }
    add("DALMO.013", cards);
    platform::flushFolder(folder);
    return names;
}

// The plain copy: each file read and written once in large blocks, then flushed.
void copyPurgedFilesPlainly(const std::string& folder, const std::vector<std::string>& more = {}) {
    std::vector<std::string> names(std::begin(kPurgedFiles), std::end(kPurgedFiles));
    names.insert(names.end(), more.begin(), more.end());
    for (const std::string& name : names) {
        const platform::File from = platform::File::openSharedRead(folder + name);
        platform::File to =
            platform::File::open(folder + "COPY-" + name, platform::Access::ReadWrite,
                                 platform::Share::DenyNone, platform::Create::IfMissing);
        to.truncate(0);
        std::string block(1u << 20, '\0');
        int64_t at = 0;
        // A read of zero bytes marks the end of the file. Only the bytes read are written, so a
        // file of 2.5 MiB goes over as 1, 1 and 0.5 MiB and the copy has the same length.
        for (;;) {
            const std::size_t read = from.readAt(at, block);
            if (read == 0) break;
            to.writeAt(at, std::span<const char>(block.data(), read));
            at += static_cast<int64_t>(read);
        }
        // Falls within the time measured, so the copy pays for getting its bytes to the disk as
        // the purge does.
        to.sync();
    }
    platform::flushFolder(folder);
}

// Elapsed time on a steady clock, which includes waits for the disk and is not upset by a change
// of the system time.
double purgeSecondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Purges the year (with its side files or without) beside a plain copy of the same files.
void measurePurgeBesideAPlainCopy(benchmark::State& state, bool withSideFiles) {
    TestTill t("01");
    t->signIn.sellerCode = "ANN";
    auto& window = t.app.form<admin::SettingsWindow>(*t);
    double purgeSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        // The documents of the run before under their new names.
        for (const char* pattern : {"*.0BT", "*.0BX", "*.LKU", "*.0ET", "COPY-*"}) {
            for (const std::string& name : platform::listFolder(t.folder->path(), pattern))
                platform::deleteFile(t.folder->path() + name);
        }
        // The purge replaces the files it works on, so each run needs the full year again. This is
        // outside both timed parts, but inside the time the benchmark library itself reports; the
        // counters below are the ones to compare.
        writePurgeData(t, withSideFiles ? kPurgedSuppliers : 0);
        const std::vector<std::string> side =
            withSideFiles ? writePurgeSideData(t.folder->path()) : std::vector<std::string>();
        core::manageDataFiles(*t, 0);
        // The 2nd of July 2010, close to the middle of the data's 365 days.
        window.setPurgeLimitDay(kYearStart + 182);
        for (int box : {12, 13, 15, 16}) window.Chk[box].setValue(1);
        // The copy has to come before the purge, while the files still have their full size;
        // afterwards it would copy less than the purge had to read.
        copySeconds += purgeSecondsOf([&] { copyPurgedFilesPlainly(t.folder->path(), side); });
        // The write bracket is timed with the purge, so the cost of opening and ending it counts
        // too.
        purgeSeconds += purgeSecondsOf([&] {
            core::enterWriteMode(*t);
            admin::purgeOldData(*t, window);
            core::leaveWriteMode(*t);
        });
        // A message box shown by now makes the benchmark report an error with the latest prompt,
        // so that a purge which stopped with a message does not pass for a fast one.
        if (!t.boxes.shown().empty()) state.SkipWithError(t.boxes.shown().back().prompt.c_str());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["purge_ms"] = purgeSeconds / runs * 1e3;
    state.counters["plain_copy_ms"] = copySeconds / runs * 1e3;
    // A ratio of the sums, not a mean of the runs' ratios: purges of 2 and 3 seconds beside copies
    // of 1 and 3 give 5 / 4 = 1.25, not 1.5.
    state.counters["ratio"] = purgeSeconds / copySeconds;
}

void BM_OldDataPurgeBesideAPlainCopy(benchmark::State& state) {
    measurePurgeBesideAPlainCopy(state, false);
}
// The count is fixed because each run writes the whole year first; left to itself, the library
// would choose the number of runs by elapsed time.
BENCHMARK(BM_OldDataPurgeBesideAPlainCopy)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_OldDataPurgeWithSideFilesBesideAPlainCopy(benchmark::State& state) {
    measurePurgeBesideAPlainCopy(state, true);
}
BENCHMARK(BM_OldDataPurgeWithSideFilesBesideAPlainCopy)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
