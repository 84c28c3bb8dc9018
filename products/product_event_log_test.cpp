/*
 * Checks the product event log against a journal built record by record in a test till. The
 * fixture appends events and links each to the one before, renders the log from the product's
 * newest event, and compares it with a frame built around the expected rows. Each event is
 * preceded by a record of another product, so in a fresh journal the events stand at the even
 * record numbers 2, 4, 6 and so on; the test of broken links depends on that numbering.
 */
#include "devices/product_event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/receipt_text.h"
#include "platform/currency.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "products/product_window.h"
#include "tests/support/money.h"
#include "tests/support/till_fixture.h"

namespace devices {
namespace {

using core::LogRecord;
using platform::Currency;
using namespace platform::literals;

// One journal event of the product: its type letter, day of March 2023 and amounts 2 to 5.
struct EventOfProduct {
    char type;
    int day;
    // For sales and goods in, amount 2 is the unit price and amount 3 the quantity. For 'I',
    // amount 3 is the stock counted, amount 4 the stock before it and amount 5 the price before
    // it.
    std::string amount2 = "0";
    std::string amount3 = "0";
    std::string amount4 = "0";
    std::string amount5 = "0";
};

// A data set whose journal holds a product's events chained newest to oldest, each record
// between records of other products, as tills write them.
class ProductEventLogTest : public testing::Test {
  protected:
    void SetUp() override { core::manageDataFiles(*t, 0); }

    // Appends the events oldest first; returns the product with its chain head.
    products::ProductRecord chain(const std::vector<EventOfProduct>& events) {
        core::enterWriteMode(*t);
        // A link of 0 ends the chain at the oldest event. Without events it also becomes the
        // product's chain head.
        int32_t previous = 0;
        for (const EventOfProduct& event : events) {
            // No link leads to this record. A log that read the journal straight through instead
            // of following the chain would show it as an extra row with the quantity 99.
            LogRecord other;
            other.recordType = "M";
            other.eventTime = platform::dayNumber(2023, 3, event.day);
            other.amount3 = Currency::fromUnits(99);
            write(other);
            LogRecord record;
            record.recordType = std::string(1, event.type);
            // Half a day is added so that the row has to take its date from a time with a
            // fraction.
            record.eventTime = platform::dayNumber(2023, 3, event.day) + 0.5;
            record.amount2 = testing_support::money(event.amount2.c_str());
            record.amount3 = testing_support::money(event.amount3.c_str());
            record.amount4 = testing_support::money(event.amount4.c_str());
            record.amount5 = testing_support::money(event.amount5.c_str());
            record.productChainLink = previous;
            previous = write(record);
        }
        core::leaveWriteMode(*t);
        products::ProductRecord product;
        product.code = "1001";
        product.lastLogRecord = previous;
        // Stock and average price are set apart from the events and feed only the total row: 8
        // pieces at 2.00 give the 16.00 in kTotal.
        product.stockQuantity = Currency::fromUnits(8);
        product.averagePrice = Currency::fromUnits(2);
        return product;
    }
    int32_t write(const LogRecord& record) {
        platform::File& journal = t->files.at(core::kJournalSlot);
        // Records are numbered from 1, so the count plus one appends. The number returned is what
        // the next event links to.
        const int32_t number = core::recordCount(journal, LogRecord::kSize) + 1;
        core::writeRecord(journal, number, record);
        return number;
    }
    // Rewrites one record in place and changes nothing but its link, so a chain can be broken and
    // mended again within a test.
    void relink(int32_t recordNumber, int32_t link) {
        core::enterWriteMode(*t);
        platform::File& journal = t->files.at(core::kJournalSlot);
        LogRecord record = core::readRecord<LogRecord>(journal, recordNumber).value();
        record.productChainLink = link;
        core::writeRecord(journal, recordNumber, record);
        core::leaveWriteMode(*t);
    }
    // The clock's time supplies the date of the total row, so kTotal holds only while the test
    // clock stands on 15 March 2023.
    std::vector<std::string> log(const products::ProductRecord& product) {
        return productEventLogLines(t->files.at(core::kJournalSlot), product, t.clock->now());
    }

    testing_support::TestTill t;
};

const std::string kHeading = " PÄIVÄTTY   TAP      MÄÄRÄ      HINTA "_w;
const std::string kRule = " ------------------------------------ ";
const std::string kFiller = " ....................................";
const std::string kTotal = " 15.03.23   YHT          8      16.00";

// The log as drawn: heading, the rows, fillers up to 20 and the total between rules.
std::vector<std::string> framed(const std::vector<std::string>& rows) {
    std::vector<std::string> lines = {kHeading, kRule};
    // 22 lines are the heading, its rule and 20 rows; with the three closing lines the log has 25.
    lines.insert(lines.end(), rows.begin(), rows.end());
    while (lines.size() < 22) lines.push_back(kFiller);
    lines.insert(lines.end(), {kRule, kTotal, kRule});
    return lines;
}

TEST_F(ProductEventLogTest, EachEventTypeHasItsRowOldestFirst) {
    const products::ProductRecord product = chain({
        {'M', 1, "2.50", "2"},            // a sale of 2
        {'h', 2, "2.00", "10"},           // goods in outside stock count as goods in
        {'I', 3, "2.00", "8", "5", "2"},  // counted 8 where 5 stood, at 2.00
        {'I', 4, "2.50", "4", "4", "2"},  // price from 2.00 to 2.50 on 4 pieces
        {'I', 5, "3.00", "0", "0", "1"},  // a price set without stock
        {'P', 6},
        {'V', 7},
        {'A', 8, "5", "5", "5", "5"},  // other events show their date only
        {'m', 9, "4.00", "1"},
        {'H', 10, "1.20", "2.5"},
        {'I', 11, "1.00", "2", "5", "1"},  // three counted away at the price of one
    });
    // Goods sold appear with a minus. An 'I' event shows the difference in stock, 8 - 5 = 3, at
    // its price; with equal stocks it becomes a price change, 2.50 - 2.00 = 0.50 on 4 pieces. With
    // no stock at all the new price of 3.00 stands in full, not the difference of 2.00.
    EXPECT_EQ(log(product), framed({
                                " 01.03.23   myy         -2       2.50",
                                " 02.03.23   ost         10       2.00",
                                " 03.03.23   inv          3       2.00",
                                " 04.03.23   hin          4       0.50",
                                " 05.03.23   hin          0       3.00",
                                " 06.03.23   nimikekoodi on perustettu",
                                " 07.03.23   nimiketietoja on muutettu",
                                " 08.03.23",
                                " 09.03.23   myy         -1       4.00",
                                " 10.03.23   ost        2.5       1.20",
                                " 11.03.23   inv         -3       1.00",
                            }));
}

TEST_F(ProductEventLogTest, AProductWithoutEventsShowsOnlyFillersAndItsStock) {
    products::ProductRecord product = chain({});
    EXPECT_EQ(log(product), framed({}));
    // A product made by hand: no stock, no value.
    product.stockQuantity = Currency{};
    // Index 23 is the total row: 22 lines of heading and rows come first, then a rule at index 22.
    EXPECT_EQ(log(product).at(23), " 15.03.23   YHT          0       0.00");
}

TEST_F(ProductEventLogTest, TwentyFiveEventsShowTheTwentyNewest) {
    std::vector<EventOfProduct> events;
    // The quantity equals the day, so each row tells which event it came from. Of 25 events the
    // first five drop out, which leaves day 6 in the first row and day 25 in the last.
    for (int day = 1; day <= 25; ++day) events.push_back({'H', day, "1", std::to_string(day)});
    const std::vector<std::string> lines = log(chain(events));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[2], " 06.03.23   ost          6       1.00");
    EXPECT_EQ(lines[21], " 25.03.23   ost         25       1.00");
}

// A damaged chain ends the rows where it breaks, never loops and never shows another product.
TEST_F(ProductEventLogTest, ALinkThatDoesNotLeadBackEndsTheRows) {
    const products::ProductRecord product =
        chain({{'H', 1, "1", "1"}, {'H', 2, "1", "2"}, {'H', 3, "1", "3"}});
    const std::vector<std::string> whole = log(product);
    struct Case {
        const char* what;
        int32_t link;
    };
    // The events stand at records 2, 4 and 6, so from record 4 a link of 4 or 6 does not lead
    // back, and 900 lies beyond the journal's six records. The event with the bad link is still
    // shown; only the older one behind it is lost.
    for (const Case& c :
         {Case{"to itself", 4}, Case{"forward", 6}, Case{"past the journal", 900}}) {
        // The middle event (record 4) links on as told.
        relink(4, c.link);
        const std::vector<std::string> lines = log(product);
        EXPECT_EQ(lines[2], " 02.03.23   ost          2       1.00") << c.what;
        EXPECT_EQ(lines[3], " 03.03.23   ost          3       1.00") << c.what;
        EXPECT_EQ(lines[4], kFiller) << c.what;
    }
    // A chain head outside the journal gives no rows at all, but the total row still comes from
    // the product.
    products::ProductRecord beyond = product;
    beyond.lastLogRecord = 900;
    EXPECT_EQ(log(beyond), framed({}));
    // With the right link back in place the full log returns, which shows that drawing it had
    // changed nothing in the journal.
    relink(4, 2);
    EXPECT_EQ(log(product), whole);
}

TEST_F(ProductEventLogTest, IsDrawnIntoTheProductWindowOnlyWithTheProductModuleInFront) {
    t->app = &t.app;
    products::ProductWindow& window = t.app.form<products::ProductWindow>(*t);
    t->currentProduct = chain({{'M', 1, "2.50", "2"}});
    // This text stands in for an earlier drawing: it must survive the call made with module '2' in
    // front and be replaced, not added to, by the one with module '1'.
    window.tuokuitti.print("ENNALLAAN");
    t->currentModule = '2';
    composeReceiptText(*t, receipt_text::kProductHistory);
    EXPECT_EQ(window.tuokuitti.lines(), std::vector<std::string>{"ENNALLAAN"});
    EXPECT_EQ(window.piFrame.caption(), "Kuitti");

    t->currentModule = '1';
    composeReceiptText(*t, receipt_text::kProductHistory);
    EXPECT_EQ(window.tuokuitti.lines(), framed({" 01.03.23   myy         -2       2.50"}));
    EXPECT_EQ(window.piFrame.caption(), "Tapahtumaloki");
}

}  // namespace
}  // namespace devices
