/*
 * Builds record files of products, suppliers and journal lines in a test till's folder by writing
 * the encoded records one after the other, and times plain reads and report bodies over such data.
 * A record's number is its place in the file counted from 1, and the index entries, chains,
 * selections and key references built here all rely on that. The plain reads go through the till's
 * open file slots, so a data set must be opened with manageDataFiles first. The report timers
 * share one path: openReportBody prepares the run in t->reportEngine, a producer writes the text,
 * then the text and the selection slot are closed.
 */
#include "bench/product_data_set.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/outside_file_work.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "platform/file.h"
#include "products/product_record.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run.h"
#include "reports/engine/report_text.h"
#include "reports/listing_report.h"
#include "reports/log_selection_record.h"
#include "reports/report_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace bench {

namespace {

constexpr int32_t kStockYearSuppliers = 50;
constexpr double kStockYearStart = 45'000;
// The last day of the period, itself included: 45,000 to 45,364 makes 365 days.
constexpr double kStockYearEnd = kStockYearStart + 364;

}  // namespace

// The text is cut at 63 characters by the buffer, so a format must stay short. The zero-padded
// formats used for codes make text order the same as number order: "P%010d" gives P0000000009
// before P0000000010.
std::string numbered(const char* format, int32_t i) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<int>(i));
    return text;
}

// The clock is a steady one, so a change of the system time during a run does not distort the
// result.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The order carries the guarantee: the content must be complete under the work name before the
// rename makes it visible, and the folder is flushed last because the rename itself is a change to
// the folder. The folder name is cut just after the last slash, so "a/b/X" gives "a/b/".
void replaceSoundly(const std::string& path, const std::string& content) {
    core::writeWorkFile(path, content);
    platform::renameFile(core::workNameOf(path), path);
    platform::flushFolder(path.substr(0, path.find_last_of('/') + 1));
}

// Index entry and product are written in step, so entry i points to record i + 1. The two streams
// are flushed and closed only when the function returns; the caller opens the data set after that.
void writeProducts(testing_support::TestTill& t, int32_t count, int32_t groups) {
    std::ofstream index(t.folder->file("DALMO.001"), std::ios::binary);
    std::ofstream items(t.folder->file("DALMO.002"), std::ios::binary);
    for (int32_t i = 0; i < count; ++i) {
        core::IndexEntryRecord entry;
        entry.key = numbered("P%010d", i);
        entry.recordNumber = i + 1;
        index << testing_support::bytesOf(entry);
        products::ProductRecord product;
        product.code = entry.key.view();
        product.name = numbered("TUOTE %d", i);
        product.alertLimit = 1;
        // The check also keeps the remainder from dividing by zero. With 3 groups, products 0, 1,
        // 2, 3 get key records 1, 2, 3, 1.
        if (groups > 0) product.groupKeyRecord = 1 + i % groups;
        items << testing_support::bytesOf(product);
    }
}

// Ascending, outside the in-store prefixes 20 to 25.
std::string tillCodeOf(int32_t i) {
    // Two fixed digits and eleven padded ones: 42 gives 6400000000042, and codes ascend with i as
    // the index needs.
    return numbered("64%011d", i);
}

void writeTillProducts(testing_support::TestTill& t, int32_t count,
                       const std::function<platform::Currency(int32_t)>& averagePrice) {
    std::ofstream index(t.folder->file("DALMO.001"), std::ios::binary);
    std::ofstream items(t.folder->file("DALMO.002"), std::ios::binary);
    for (int32_t i = 0; i < count; ++i) {
        core::IndexEntryRecord entry;
        entry.key = tillCodeOf(i);
        entry.recordNumber = i + 1;
        index << testing_support::bytesOf(entry);
        products::ProductRecord product;
        product.code = tillCodeOf(i);
        product.name = numbered("TUOTE %d", i);
        product.unit = "KPL";
        product.salesPrice = platform::Currency::fromUnits(5);
        product.averagePrice = averagePrice(i);
        product.vatPercent = 24;
        items << testing_support::bytesOf(product);
    }
    // Closed by hand, since the streams would otherwise still hold buffered records when
    // manageDataFiles opens the same files below.
    index.close();
    items.close();
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    core::ensureHeaderKeys(*t, 9);
}

// Each product is fetched through its index entry, as a listing would do it, not by running
// through the item file. Both reads are used unchecked, so `count` must not exceed the entries in
// the index.
double readProductsPlainly(testing_support::TestTill& t, int32_t count) {
    const auto start = Clock::now();
    int64_t listed = 0;
    for (int32_t n = 1; n <= count; ++n) {
        const auto entry =
            core::readRecord<core::IndexEntryRecord>(t->files.at(core::kItemIndexSlot), n);
        const auto product = core::readRecord<products::ProductRecord>(t->files.at(core::kItemSlot),
                                                                       entry->recordNumber);
        listed += product->alertLimit;
    }
    // The sum has no other use; handing it over here keeps the compiler from dropping the work
    // that led to it.
    benchmark::DoNotOptimize(listed);
    return msSince(start);
}

double readJournalPlainly(testing_support::TestTill& t, int32_t count) {
    const auto start = Clock::now();
    core::RecordReader<core::LogRecord> reader(t->files.at(core::kJournalSlot), 1, count);
    core::LogRecord record;
    int32_t number = 0;
    platform::Currency sum;
    while (reader.next(record, number)) sum += record.amount3;
    benchmark::DoNotOptimize(sum);
    return msSince(start);
}

// Opening and closing the report text fall inside the measured time, as they do in the report
// timers this is compared with.
double readJournalIntoLines(testing_support::TestTill& t, int32_t count) {
    const auto start = Clock::now();
    reports::engine::openReportText(*t);
    core::RecordReader<core::LogRecord> reader(t->files.at(core::kJournalSlot), 1, count);
    core::LogRecord record;
    int32_t number = 0;
    while (reader.next(record, number)) {
        reports::engine::writeReportLine(
            *t, record.recordType.str() + record.voucherNumber.str() + " " + record.itemCode.str());
    }
    reports::engine::closeReportText(*t);
    return msSince(start);
}

// The reset comes first so that the values set after it stand; callers likewise set their own run
// fields only after this call. The text and the selection slot are left open, and the caller
// closes both.
void openReportBody(testing_support::TestTill& t, int16_t reportNumber) {
    reports::engine::resetReportRun(*t);
    auto& run = t->reportEngine.run;
    run.reportNumber = reportNumber;
    run.blankLine = std::string(98, ' ');
    run.ruleLine = std::string(98, '-');
    run.doubleRuleLine = std::string(98, '=');
    reports::engine::openReportText(*t);
    t->files.put(reports::engine::kSelectionSlot,
                 platform::File::open(t->workFolder + "DALMOTAP.TMP", platform::Access::Read,
                                      platform::Share::DenyNone, platform::Create::IfMissing));
}

// Counts the time of all threads of the process together, so it can grow faster than the wall
// clock. Only the difference of two calls is meaningful. 2 s and 500,000,000 ns give 2,500 ms.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double runListingBody(testing_support::TestTill& t, int16_t reportNumber) {
    const auto start = Clock::now();
    openReportBody(t, reportNumber);
    reports::runListingReport(*t, reportNumber);
    reports::engine::closeReportText(*t);
    t->files.close(reports::engine::kSelectionSlot);
    return msSince(start);
}

double timeReportBody(testing_support::TestTill& t, int16_t reportNumber, int32_t firstDay,
                      int32_t lastDay) {
    const auto start = Clock::now();
    openReportBody(t, reportNumber);
    // Set after openReportBody, whose reset of the run would come too late for a period given
    // before it.
    t->reportEngine.run.periodFirstDay = firstDay;
    t->reportEngine.run.periodLastDay = lastDay;
    reports::engine::runReportFamily(*t, reports::engine::reportFamily(reportNumber), reportNumber);
    reports::engine::closeReportText(*t);
    t->files.close(reports::engine::kSelectionSlot);
    return msSince(start);
}

// Repeats for each line what a breakdown needs: the line is put into the engine, its product is
// loaded from there, and the amounts are added under the product's class. The order inside the
// loop matters, because the class key is read from the product just loaded.
void aggregateClassesDirectly(testing_support::TestTill& t,
                              const std::vector<core::LogRecord>& lines, bool historyOff) {
    auto& engine = t->reportEngine;
    reports::engine::resetReportRun(*t);
    reports::engine::openAggregateFiles(*t);
    // Raised only after the reset at the start, so that the choice holds for the whole pass.
    if (historyOff) engine.historyLookupOff = 1;
    for (const auto& line : lines) {
        engine.journalLogRecord = line;
        reports::engine::loadProductForLogRecord(*t);
        // The class key record padded to 13 digits is the aggregate's key: class 7 goes under
        // 0000000000007.
        reports::engine::addToAggregate(*t, numbered("%013d", engine.journalProduct.classKeyRecord),
                                        1, {});
    }
    reports::engine::closeAggregateFiles(*t);
}

// Products P0000000000 on, each sold through the year: line i is of product i % 100,000, chained
// to the product's line before, keeping the stock and average price before the sale.
void writeStockYear(testing_support::TestTill& t) {
    // Supplier s becomes key record s, which the products refer to further down.
    std::string keys;
    for (int32_t s = 1; s <= kStockYearSuppliers; ++s) {
        core::KeyRecord k;
        k.recordNumber = s;
        k.key = numbered("HTOIMITTAJA %d", s);
        keys += testing_support::bytesOf(k);
    }
    testing_support::writeBytes(t.folder->file("DALMO.005"), keys);

    // Running state per product while the journal is composed: the record number of its latest
    // line, 0 before the first, and its stock. Both end up in the product records, so the journal
    // has to be composed before the items.
    std::vector<int32_t> lastLine(kStockProducts, 0);
    std::vector<platform::Currency> stock(kStockProducts, platform::Currency::fromUnits(100));
    std::string journal;
    std::string selection;
    journal.reserve(static_cast<std::size_t>(kYearLines) * core::LogRecord::kSize);
    for (int32_t i = 0; i < kYearLines; ++i) {
        const int32_t p = i % kStockProducts;
        core::LogRecord r;
        r.setType(core::LogRecordType::SaleLine);
        r.voucherNumber = std::to_string(100'000 + i / 4);
        r.eventTime = kStockYearStart + 365.0 * i / kYearLines;
        r.itemCode = numbered("P%010d", p);
        r.amount2 = platform::Currency::fromRaw(12'500 + i % 1000);
        r.amount1 = r.amount2;
        r.amount3 = platform::Currency::fromUnits(1);
        r.amount4 = stock[static_cast<std::size_t>(p)];
        r.amount5 = platform::Currency::fromRaw(6'000 + p % 500);
        // Product 7 has its lines in records 8, 100,008 and so on to 900,008. The first links to
        // 0, which ends the chain, and each later one to the record before it.
        r.productChainLink = lastLine[static_cast<std::size_t>(p)];
        // Reduced only after amount4 has taken the stock before the sale. With ten sales of one
        // unit each, a product goes from 100 to 90.
        stock[static_cast<std::size_t>(p)] -= r.amount3;
        lastLine[static_cast<std::size_t>(p)] = i + 1;
        journal += testing_support::bytesOf(r);
        selection += testing_support::bytesOf(reports::LogSelectionRecord{i + 1});
    }
    testing_support::writeBytes(t.folder->file("DALMO.004"), journal);
    testing_support::writeBytes(t.folder->file("DALMOTAP.TMP"), selection);

    std::string index;
    std::string items;
    for (int32_t p = 0; p < kStockProducts; ++p) {
        core::IndexEntryRecord entry;
        entry.key = numbered("P%010d", p);
        entry.recordNumber = p + 1;
        index += testing_support::bytesOf(entry);
        products::ProductRecord product;
        product.code = entry.key.view();
        product.name = numbered("TUOTE %d", p);
        // Suppliers in turn, within key records 1 to 50: product 49 gets 50 and product 50 gets 1
        // again.
        product.supplierKeyRecord = 1 + p % kStockYearSuppliers;
        product.salesPrice = platform::Currency::fromRaw(12'500 + p % 1000);
        product.averagePrice = platform::Currency::fromRaw(6'000 + p % 500);
        // The stock left after the year's last sale and, in lastLogRecord, the newest line of the
        // chain, from which a walk back through the history starts.
        product.stockQuantity = stock[static_cast<std::size_t>(p)];
        product.alertLimit = 1;
        product.lastLogRecord = lastLine[static_cast<std::size_t>(p)];
        items += testing_support::bytesOf(product);
    }
    testing_support::writeBytes(t.folder->file("DALMO.001"), index);
    testing_support::writeBytes(t.folder->file("DALMO.002"), items);
    core::manageDataFiles(*t, 0);

    reports::ReportWindow& window = reports::reportWindow(*t);
    window.setChosenDay(0, kStockYearStart);
    window.setChosenDay(1, kStockYearEnd);
}

// The report body as the report run starts it, the selection in its slot; the lines written.
double runStockReport(testing_support::TestTill& t, int16_t number, int64_t& lines) {
    const auto start = Clock::now();
    openReportBody(t, number);
    t->reportEngine.run.noFigureText = "   \x01\x01\x01";
    reports::engine::runReportFamily(*t, reports::engine::reportFamily(number), number);
    reports::engine::closeReportText(*t);
    t->files.close(reports::engine::kSelectionSlot);
    // Taken before the text file is opened for its size, so that counting the lines is not part of
    // the time.
    const double ms = msSince(start);
    // Counts by size at 100 bytes a line, two more than the 98 columns of the work lines: 12,300
    // bytes make 123 lines. A text still open in its slot counts as 0.
    lines = t->files.isOpen(reports::engine::kReportTextSlot)
                ? 0
                : platform::File::open(t->workFolder + "DALMO.txt", platform::Access::Read,
                                       platform::Share::DenyNone)
                          .size() /
                      100;
    return ms;
}

// The two report numbers must differ, since the ratio and line counters are named by number alone
// and the second would overwrite the first. The data set is written once, before the loop, and
// stays out of the sums.
void timeStockReportPair(benchmark::State& state, const char* firstLabel, int16_t first,
                         const char* secondLabel, int16_t second) {
    testing_support::TestTill t("01");
    testing_support::writeNumberedMessages(*t);
    writeStockYear(t);
    double firstMs = 0;
    double secondMs = 0;
    double plainMs = 0;
    int64_t firstLines = 0;
    int64_t secondLines = 0;
    for (auto _ : state) {
        firstMs += runStockReport(t, first, firstLines);
        secondMs += runStockReport(t, second, secondLines);
        plainMs += readProductsPlainly(t, kStockProducts) + readJournalPlainly(t, kYearLines);
    }
    const double runs = static_cast<double>(state.iterations());
    const std::string a = std::to_string(first);
    const std::string b = std::to_string(second);
    state.counters[std::string(firstLabel) + "_" + a + "_ms"] = firstMs / runs;
    state.counters[std::string(secondLabel) + "_" + b + "_ms"] = secondMs / runs;
    state.counters["plain_read_ms"] = plainMs / runs;
    // The sums are divided as they are: both cover the same number of iterations, so the count
    // cancels out. The line counters below hold the last iteration's figures, not a sum.
    state.counters["ratio_" + a] = firstMs / plainMs;
    state.counters["ratio_" + b] = secondMs / plainMs;
    state.counters["lines_" + a] = static_cast<double>(firstLines);
    state.counters["lines_" + b] = static_cast<double>(secondLines);
}

}  // namespace bench
