/*
 * Checks the product history against a small set of data files written anew for each test. The
 * fixture holds one coffee with three versions and a journal chain, a tea without history and an
 * index entry that leads nowhere. Each test loads a product through loadFor or loadCurrentCoffee,
 * calls the function under test and reads the result from the engine's buffers.
 */
#include "reports/engine/product_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/index_entry.h"
#include "core/record_files.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using platform::Currency;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

// Days of the fixture: coffee was created on day 36000 (version A), changed at 44000.25
// (version B) and at 45000.5 (version C, current). Tea was never changed.
constexpr double kChangedToB = 44'000.25;
// Serves both as the start of version C and as the time of the "V" event in the journal, so the
// version change and its journal record fall on the same moment.
constexpr double kChangedToC = 45'000.5;
// 23:59:59.5 of day 45001: later than the day's end as reports take it.
constexpr double kLastHalfSecond = 45'001 + (86'399.5 / 86'400);

// `previous` is a record number in the version file, counted from 1, and 0 ends the chain: C links
// to 2 (B), B to 1 (A) and A to 0.
products::ProductRecord version(const std::string& code, const std::string& name, double validFrom,
                                int32_t previous) {
    products::ProductRecord p;
    p.code = code;
    p.name = name;
    p.groupKeyRecord = 3;
    p.salesPrice = Currency::fromUnits(5);
    p.validFrom = validFrom;
    p.previousVersion = previous;
    return p;
}

// `stock` and `average` are the figures that held just before the event, which is why the walk
// back can take them as the stock of an earlier day. The code is the coffee's; loadFor puts
// another in its place when needed.
core::LogRecord event(char type, double time, int32_t link, double stock, double average) {
    core::LogRecord r;
    r.recordType = std::string(1, type);
    r.eventTime = time;
    r.itemCode = "KAHVI";
    r.productChainLink = link;
    r.amount4 = Currency::fromDouble(stock);
    r.amount5 = Currency::fromDouble(average);
    return r;
}

core::IndexEntryRecord entry(const std::string& code, int32_t recordNumber) {
    core::IndexEntryRecord e;
    e.key = code;
    e.recordNumber = recordNumber;
    e.flag = " ";
    return e;
}

// The coffee's journal chain runs 6 -> 5 -> 4 -> 2 -> 1; record 3 belongs to another product.
// Records 7 and 8 are damage: 7 links forward, 8 to itself.
class ProductHistory : public testing::Test {
  protected:
    // The files are written before manageDataFiles and resetReportRun, so the till starts on
    // complete data. Record numbers follow from the order of writing, so adding a record in the
    // middle would break the links and index entries.
    void SetUp() override {
        writeBytes(file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
        // The current coffee has stock 10 at average price 3, figures found in no journal event,
        // so a test can tell untouched stock from stock read out of the journal.
        auto coffee = version("KAHVI", "KAHVI C", kChangedToC, 2);
        coffee.stockQuantity = Currency::fromUnits(10);
        coffee.averagePrice = Currency::fromUnits(3);
        coffee.lastLogRecord = 6;
        writeBytes(file("DALMO.002"), bytesOf(coffee) + bytesOf(version("TEE", "TEE", 40'000, 0)));
        writeBytes(file("DALMO.003"), bytesOf(version("KAHVI", "KAHVI A", 36'000, 0)) +
                                          bytesOf(version("KAHVI", "KAHVI B", kChangedToB, 1)));
        // Record 3 carries 99 for stock and price: a walk that went by record number and not by
        // link would bring that figure into the results.
        writeBytes(file("DALMO.004"),
                   bytesOf(event('P', 36'000, 0, 0, 0)) + bytesOf(event('M', 44'500.3, 1, 20, 2)) +
                       bytesOf(event('M', 44'600, 0, 99, 99)) +
                       bytesOf(event('V', kChangedToC, 2, 0, 0)) +
                       bytesOf(event('H', kLastHalfSecond, 4, 12, 2.5)) +
                       bytesOf(event('M', 45'003.2, 5, 15, 2.8)) +
                       bytesOf(event('M', 45'010, 8, 1, 1)) + bytesOf(event('M', 45'011, 8, 1, 1)));
        // "RIKKI" names a record beyond the item file.
        writeBytes(file("DALMO.001"), bytesOf(entry("KAHVI", 1)) + bytesOf(entry("RIKKI", 9)) +
                                          bytesOf(entry("TEE", 2)));
        core::manageDataFiles(*t, 0);
        resetReportRun(*t);
    }

    std::string file(const std::string& name) { return t.folder->file(name); }
    products::ProductRecord& product() { return t->reportEngine.journalProduct; }
    // Puts a journal line with this code and time into the buffer and loads its product, as a
    // report does for each line.
    void loadFor(const std::string& code, double time) {
        t->reportEngine.journalLogRecord = event('M', time, 0, 0, 0);
        t->reportEngine.journalLogRecord.itemCode = code;
        loadProductForLogRecord(*t);
    }
    // The lookup is off only while loading, so the buffer surely holds version C with its links
    // and stock; it is on again for the function under test.
    void loadCurrentCoffee() {
        t->reportEngine.historyLookupOff = 1;
        loadFor("KAHVI", 45'005);
        t->reportEngine.historyLookupOff = 0;
    }

    TestTill t;
};

TEST_F(ProductHistory, JournalLinesShowTheVersionValidWhenTheyWereWritten) {
    struct Case {
        std::string code;
        double time;
        int16_t historyOff;
        const char* name;
    };
    // Both sides of each change are covered: 0.01 days before kChangedToB still gives A, while the
    // exact moment already gives B. At 35000 the answer is C, not A, because that day lies before
    // kHistoryStartDay. Tea at 36500 is older than its own validFrom of 40000, but with no earlier
    // version the current one stays.
    const std::vector<Case> cases = {
        {"KAHVI", 35'000, 0, "KAHVI C"},  // before the history began
        {"KAHVI", 36'500, 0, "KAHVI A"},
        {"KAHVI", kChangedToB - 0.01, 0, "KAHVI A"},
        {"KAHVI", kChangedToB, 0, "KAHVI B"},
        {"KAHVI", 44'999, 0, "KAHVI B"},
        {"KAHVI", kChangedToC, 0, "KAHVI C"},
        {"KAHVI", 36'500, 1, "KAHVI C"},
        {"TEE", 30'000, 0, "TEE"},
        {"TEE", 36'500, 0, "TEE"},
    };
    for (const Case& c : cases) {
        t->reportEngine.historyLookupOff = c.historyOff;
        loadFor(c.code, c.time);
        EXPECT_EQ(product().name.trimmed(), c.name) << c.code << " at " << c.time;
    }
    // Every code in the cases exists, so no box may have been shown.
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(ProductHistory, AMissingProductIsToldOnceARunAndNeverTakesThePreviousLine) {
    // The coffee between the missing codes fills the buffer with real data, so anything left over
    // from it would show in the next product. "RIKKI" is in the index but points to record 9 of an
    // item file with two.
    for (const char* code : {"KAHVI", "PUUTTUU", "KAHVI", "PUUTTUU", "RIKKI"}) {
        loadFor(code, 45'002);
        EXPECT_EQ(product().code.trimmed(), code);
        if (std::string(code) != "KAHVI") {
            EXPECT_EQ(product().name.trimmed(), "") << code;
            EXPECT_EQ(product().groupKeyRecord, 0) << code;
            EXPECT_EQ(product().salesPrice, Currency{}) << code;
            EXPECT_EQ(product().lastLogRecord, 0) << code;
        }
    }
    // Four of the five loads were for known or already told codes or repeat them in part:
    // "PUUTTUU" came twice but gives one box, "RIKKI" gives the other.
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    // The prompt is the code at its full field width of 13 characters, blanks included.
    EXPECT_EQ(t.boxes.shown()[0].prompt, "PUUTTUU      ");
    EXPECT_EQ(t.boxes.shown()[0].style, ui::kOkOnly);
    EXPECT_EQ(t.boxes.shown()[1].prompt, "RIKKI        ");
    // A new run forgets which codes were told, so the same code opens a third box.
    resetReportRun(*t);
    loadFor("PUUTTUU", 45'002);
    EXPECT_EQ(t.boxes.shown().size(), 3u);
}

TEST_F(ProductHistory, TheNameAsOfADayComesFromTheVersionValidAtItsEnd) {
    struct Case {
        int32_t day;
        const char* name;
    };
    // The change to B came at 44000.25, so the end of day 44000 already has B while 43999 still
    // has A. Day 35000 lies before the history and leaves the name as loaded.
    for (const Case& c : {Case{35'000, "KAHVI C"}, Case{43'999, "KAHVI A"}, Case{44'000, "KAHVI B"},
                          Case{44'999, "KAHVI B"}, Case{45'000, "KAHVI C"}}) {
        loadCurrentCoffee();
        findProductNameAsOfDate(*t, c.day);
        EXPECT_EQ(product().name.trimmed(), c.name) << c.day;
        // Only the name changes.
        EXPECT_EQ(product().validFrom, kChangedToC) << c.day;
        EXPECT_EQ(product().stockQuantity, Currency::fromUnits(10)) << c.day;
    }
    // A version link past the end of the version file ends the walk at the last good version.
    loadCurrentCoffee();
    // The version file has two records, so link 9 leads nowhere. With the chain whole, day 40000
    // would give "KAHVI A".
    product().previousVersion = 9;
    findProductNameAsOfDate(*t, 40'000);
    EXPECT_EQ(product().name.trimmed(), "KAHVI C");
}

TEST_F(ProductHistory, StockAtADayIsReadBackAlongTheJournalChain) {
    struct Case {
        int32_t day;
        double stock, average;
        double lastEventRead;
    };
    // For day 44999 the walk passes the events at 45003.2 (15), 45001.99999 (12) and the "V" at
    // 45000.5, which is skipped, and stops at 44500.3: the stock is 12 and the last record read is
    // the one that stopped it.
    const std::vector<Case> cases = {
        {45'004, 10, 3, 45'003.2},  // no event after the day: the current stock
        {45'003, 10, 3, 45'003.2},      {45'002, 15, 2.8, kLastHalfSecond},
        {45'001, 12, 2.5, kChangedToC},  // the event at 23:59:59.5 counts as after
        {44'999, 12, 2.5, 44'500.3},     // the price change "V" keeps no stock
        {44'000, 20, 2, 36'000},        {35'000, 0, 0, 36'000},  // the creation was the first event
    };
    for (const Case& c : cases) {
        // Loaded anew for each case, because the call before has overwritten the stock and average
        // price.
        loadCurrentCoffee();
        findStockAsOfDate(*t, c.day);
        EXPECT_EQ(product().stockQuantity, Currency::fromDouble(c.stock)) << c.day;
        EXPECT_EQ(product().averagePrice, Currency::fromDouble(c.average)) << c.day;
        EXPECT_EQ(t->reportEngine.journalLogRecord.eventTime, c.lastEventRead) << c.day;
    }
}

TEST_F(ProductHistory, ABrokenChainGivesNoStock) {
    // Head 7 leads on to 8, 8 leads to itself, and 42 lies beyond the eight records. Records 7 and
    // 8 are both later than day 45000 and hold a stock of 1, so the expected 0 shows that a broken
    // walk gives no half-way figure.
    for (const int32_t head : {7, 8, 42}) {
        loadCurrentCoffee();
        product().lastLogRecord = head;
        findStockAsOfDate(*t, 45'000);
        EXPECT_EQ(product().stockQuantity, Currency{}) << head;
        EXPECT_EQ(product().averagePrice, Currency{}) << head;
    }
    // A product without events keeps its stock.
    loadFor("TEE", 45'000);
    // The tea has no chain, so the 4 set here must come back unchanged, and the walk record keeps
    // link 0.
    product().stockQuantity = Currency::fromUnits(4);
    findStockAsOfDate(*t, 40'000);
    EXPECT_EQ(product().stockQuantity, Currency::fromUnits(4));
    EXPECT_EQ(t->reportEngine.journalLogRecord.productChainLink, 0);
}

}  // namespace
}  // namespace reports::engine
