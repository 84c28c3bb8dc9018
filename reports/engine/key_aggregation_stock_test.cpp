#include "reports/engine/key_aggregation_stock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/record_files.h"
#include "reports/engine/period_journal.h"
#include "reports/engine/product_snapshot.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using platform::Currency;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

// 23:59:59.5 of day 45001: later than the day's end as reports take it.
constexpr double kHalfSecondBeforeMidnight = 45'001 + (86'399.5 / 86'400);
constexpr int32_t kStockJournalRecords = 10;

core::LogRecord stockEvent(char type, double time, int32_t link, double stock, double average) {
    core::LogRecord r;
    r.recordType = std::string(1, type);
    r.eventTime = time;
    r.productChainLink = link;
    r.amount4 = Currency::fromDouble(stock);
    r.amount5 = Currency::fromDouble(average);
    return r;
}

products::ProductRecord stockProduct(const std::string& code, int32_t last, double stock,
                                     double average) {
    products::ProductRecord p;
    p.code = code;
    p.lastLogRecord = last;
    p.stockQuantity = Currency::fromDouble(stock);
    p.averagePrice = Currency::fromDouble(average);
    return p;
}

// Chains: A 6 -> 5 -> 4 (a price change) -> 2 -> 1, and G starts at A's record 6 too; B 10 -> 9
// -> 3, its last event written before the one it links to; C links forward (7 -> 8), D to
// itself (8); E has no events; F starts past the journal.
const std::vector<products::ProductRecord> kStockProducts = {
    stockProduct("A", 6, 10, 3), stockProduct("B", 10, 7, 1), stockProduct("C", 7, 5, 5),
    stockProduct("D", 8, 6, 6),  stockProduct("E", 0, 4, 2),  stockProduct("F", 42, 9, 9),
    stockProduct("G", 6, 1, 1),
};

class StocksAtDayWalk : public testing::Test {
  protected:
    void SetUp() override {
        writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
        std::string items;
        std::string index;
        for (std::size_t i = 0; i < kStockProducts.size(); ++i) {
            items += bytesOf(kStockProducts[i]);
            core::IndexEntryRecord entry;
            entry.key = kStockProducts[i].code;
            entry.recordNumber = static_cast<int32_t>(i + 1);
            entry.flag = " ";
            index += bytesOf(entry);
        }
        writeBytes(t.folder->file("DALMO.002"), items);
        writeBytes(t.folder->file("DALMO.001"), index);
        writeBytes(t.folder->file("DALMO.004"),
                   bytesOf(stockEvent('P', 36'000, 0, 0, 0)) +
                       bytesOf(stockEvent('M', 44'500.3, 1, 20, 2)) +
                       bytesOf(stockEvent('M', 44'600, 0, 99, 99)) +
                       bytesOf(stockEvent('V', 45'000.5, 2, 0, 0)) +
                       bytesOf(stockEvent('H', kHalfSecondBeforeMidnight, 4, 12, 2.5)) +
                       bytesOf(stockEvent('M', 45'003.2, 5, 15, 2.8)) +
                       bytesOf(stockEvent('M', 45'010, 8, 1, 1)) +
                       bytesOf(stockEvent('M', 45'011, 8, 1, 1)) +
                       bytesOf(stockEvent('M', 45'002, 3, 30, 4)) +
                       bytesOf(stockEvent('M', 45'001.5, 9, 31, 5)));
        core::manageDataFiles(*t, 0);
        ASSERT_TRUE(snapshot.load(*t));
    }

    TestTill t;
    ProductSnapshot snapshot;
};

TEST_F(StocksAtDayWalk, EachProductGetsWhatItsOwnChainGivesBackToTheDay) {
    struct Expected {
        double stock, average;
        double lastEventRead;
    };
    struct Case {
        int32_t day;
        // Products A, B, C, D, E and G in turn.
        std::vector<Expected> expected;
    };
    const std::vector<Case> cases = {
        {45'004,
         {{10, 3, 45'003.2},
          {7, 1, 45'001.5},
          {0, 0, 45'010},
          {0, 0, 45'011},
          {4, 2, 0},
          {1, 1, 45'003.2}}},
        // The event at 23:59:59.5 counts as after the day; B's last event falls within it.
        {45'001,
         {{12, 2.5, 45'000.5},
          {7, 1, 45'001.5},
          {0, 0, 45'010},
          {0, 0, 45'011},
          {4, 2, 0},
          {12, 2.5, 45'000.5}}},
        // The price change keeps no stock.
        {44'999,
         {{12, 2.5, 44'500.3},
          {30, 4, 44'600},
          {0, 0, 45'010},
          {0, 0, 45'011},
          {4, 2, 0},
          {12, 2.5, 44'500.3}}},
        {35'000,
         {{0, 0, 36'000},
          {99, 99, 44'600},
          {0, 0, 45'010},
          {0, 0, 45'011},
          {4, 2, 0},
          {0, 0, 36'000}}},
    };
    const std::vector<int32_t> records = {1, 2, 3, 4, 5, 7};
    // The last records read taken from the stretch held in memory from the first record, and from
    // a later one: records before it are read from the file.
    for (const int32_t first : {1, 6}) {
        JournalRoom room;
        const PeriodJournal journal(t->files.at(core::kJournalSlot), first, room);
        for (const Case& c : cases) {
            StocksAtDay stocks;
            stocks.walk(snapshot, t->files.at(core::kJournalSlot), kStockJournalRecords, c.day);
            for (std::size_t i = 0; i < records.size(); ++i) {
                const int32_t record = records[i];
                products::ProductRecord walked =
                    kStockProducts[static_cast<std::size_t>(record - 1)];
                core::LogRecord lastRead = stockEvent('X', 1, 1, 1, 1);
                ASSERT_TRUE(stocks.take(record, journal, walked, lastRead)) << record;
                const Expected& e = c.expected[i];
                const std::string where = std::to_string(c.day) + " " + walked.code.str();
                EXPECT_EQ(walked.stockQuantity, Currency::fromDouble(e.stock)) << where;
                EXPECT_EQ(walked.averagePrice, Currency::fromDouble(e.average)) << where;
                EXPECT_EQ(lastRead.eventTime, e.lastEventRead) << where;
                // Where no record was read, the empty record carries the chain's start.
                if (e.lastEventRead == 0) {
                    EXPECT_EQ(lastRead.productChainLink, 0) << where;
                }
            }
        }
    }
}

TEST_F(StocksAtDayWalk, AProductTheWalkDidNotCoverIsLeftAsItWas) {
    JournalRoom room;
    const PeriodJournal journal(t->files.at(core::kJournalSlot), 1, room);
    StocksAtDay stocks;
    stocks.walk(snapshot, t->files.at(core::kJournalSlot), kStockJournalRecords, 45'001);
    struct Case {
        int32_t record;
        int32_t lastLogRecord;
    };
    // F starts past the journal; A's chain as the run holds it starts elsewhere than the
    // register's; records 0 and 8 are none of the register's.
    for (const Case c : {Case{6, 42}, Case{1, 5}, Case{0, 0}, Case{8, 0}}) {
        products::ProductRecord kept = stockProduct("K", c.lastLogRecord, 3, 4);
        core::LogRecord lastRead = stockEvent('X', 1, 1, 1, 1);
        EXPECT_FALSE(stocks.take(c.record, journal, kept, lastRead)) << c.record;
        EXPECT_EQ(kept.stockQuantity, Currency::fromUnits(3)) << c.record;
        EXPECT_EQ(kept.averagePrice, Currency::fromUnits(4)) << c.record;
        EXPECT_EQ(lastRead.eventTime, 1) << c.record;
    }
}

// A journal longer than the blocks the walk reads at a time: three products take turns, record i
// of product (i - 1) % 3, linked to the record three before it, sold at day 45,000 + i / 1,000
// with i in stock before the sale. A product's stock at a day's end is then the stock before its
// first sale after the day: that sale's record number.
class StocksAtDayLongWalk : public testing::Test {
  protected:
    static constexpr int32_t kRecords = 9'000;
    static constexpr int32_t kProducts = 3;

    static double saleTime(int32_t record) { return 45'000 + record / 1'000.0; }

    void SetUp() override {
        writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
        std::string journal;
        for (int32_t i = 1; i <= kRecords; ++i) {
            journal += bytesOf(stockEvent('M', saleTime(i), i > kProducts ? i - kProducts : 0, i,
                                          static_cast<double>(i) / 4));
        }
        writeBytes(t.folder->file("DALMO.004"), journal);
        std::string items;
        std::string index;
        for (int32_t p = 0; p < kProducts; ++p) {
            const products::ProductRecord product =
                stockProduct(std::string(1, static_cast<char>('A' + p)), kRecords - 2 + p, 7, 7);
            items += bytesOf(product);
            core::IndexEntryRecord entry;
            entry.key = product.code;
            entry.recordNumber = p + 1;
            entry.flag = " ";
            index += bytesOf(entry);
        }
        writeBytes(t.folder->file("DALMO.002"), items);
        writeBytes(t.folder->file("DALMO.001"), index);
        core::manageDataFiles(*t, 0);
        ASSERT_TRUE(snapshot.load(*t));
    }

    TestTill t;
    ProductSnapshot snapshot;
};

TEST_F(StocksAtDayLongWalk, ChainsAreSteppedAcrossEveryBlockTheyCross) {
    struct Case {
        int32_t day;
        // Of products A, B and C: the record of the first sale after the day, 0 for none.
        int32_t firstAfter[kProducts];
    };
    // Records 1 to 999 fall within day 45,000, 1,000 to 1,999 within day 45,001, and so on; record
    // 9,000 alone falls on day 45,009.
    const Case cases[] = {
        {45'004, {5'002, 5'000, 5'001}},
        {45'000, {1'000, 1'001, 1'002}},
        {44'999, {1, 2, 3}},
        {45'008, {0, 0, 9'000}},
        {45'009, {0, 0, 0}},
    };
    JournalRoom room;
    const PeriodJournal journal(t->files.at(core::kJournalSlot), 1, room);
    for (const Case& c : cases) {
        StocksAtDay stocks;
        stocks.walk(snapshot, t->files.at(core::kJournalSlot), kRecords, c.day);
        for (int32_t p = 0; p < kProducts; ++p) {
            const std::string where = std::to_string(c.day) + " product " + std::to_string(p);
            products::ProductRecord walked =
                stockProduct(std::string(1, static_cast<char>('A' + p)), kRecords - 2 + p, 7, 7);
            core::LogRecord lastRead = stockEvent('X', 1, 1, 1, 1);
            ASSERT_TRUE(stocks.take(p + 1, journal, walked, lastRead)) << where;
            const int32_t after = c.firstAfter[p];
            // No sale after the day: the stock the register holds. The walk last reads the sale
            // before the first after the day, or that first sale where the chain starts with it.
            const double stock = after == 0 ? 7 : after;
            const double average = after == 0 ? 7 : static_cast<double>(after) / 4;
            const int32_t read = after == 0          ? kRecords - 2 + p
                                 : after > kProducts ? after - kProducts
                                                     : after;
            EXPECT_EQ(walked.stockQuantity, Currency::fromDouble(stock)) << where;
            EXPECT_EQ(walked.averagePrice, Currency::fromDouble(average)) << where;
            EXPECT_EQ(lastRead.eventTime, saleTime(read)) << where;
        }
    }
}

}  // namespace
}  // namespace reports::engine
