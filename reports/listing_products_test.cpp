/*
 * Checks how a listing lays a quantity into its column and how the line in hand is summed by key.
 * A table of amounts goes through appendListingQuantity and the text is compared. Then
 * listingLogRecord is filled, added through addToListingAggregate and read back from the aggregate
 * work files, which must stay open from the first line added to the last entry read.
 */
#include "reports/listing_products.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/till.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "tests/support/money.h"
#include "tests/support/till_fixture.h"

namespace reports {
namespace {

using testing_support::money;

// A quantity of a listing line in its column: the stored decimals without trailing zeros, the
// desktop's decimal sign, right-aligned, and of a figure longer than the column its last
// characters; the most negative amount the record can hold included.
TEST(ListingQuantity, ShortestFormRightAlignedInItsColumn) {
    testing_support::TestTill t;
    struct Case {
        platform::Currency quantity;
        int width;
        char sign;
        const char* text;
    };
    // Its magnitude, 9223372036854775808, is one more than an int64_t can hold, so negating it as
    // a signed number would overflow. With four decimals it reads -922337203685477.5808, 21
    // characters: a column of 30 puts nine blanks before it, a column of 10 keeps 85477,5808.
    const platform::Currency lowest = platform::Currency::fromRaw(INT64_MIN);
    for (const Case& c : {
             Case{money("0"), 9, ',', "        0"},
             Case{money("1"), 9, ',', "        1"},
             Case{money("1.5"), 9, ',', "      1,5"},
             Case{money("1.5"), 9, '.', "      1.5"},
             Case{money("-2.25"), 9, ',', "    -2,25"},
             Case{money("-0.5"), 9, ',', "     -0,5"},
             Case{money("0.0001"), 9, ',', "   0,0001"},
             Case{money("10.1000"), 9, ',', "     10,1"},
             Case{money("1200"), 9, ',', "     1200"},
             Case{money("12345678"), 9, ',', " 12345678"},
             Case{money("123456789"), 9, ',', "123456789"},
             Case{money("-12345678"), 9, ',', "-12345678"},
             Case{money("1234.5678"), 9, ',', "1234,5678"},
             Case{money("1234567890"), 9, ',', "234567890"},
             Case{money("-12345.6789"), 9, ',', "2345,6789"},
             Case{money("-1.5"), 7, ',', "   -1,5"},
             Case{money("1234567"), 7, ',', "1234567"},
             Case{money("-1234567"), 7, ',', "1234567"},
             Case{money("12.5"), 10, ',', "      12,5"},
             Case{money("-123456789"), 10, ',', "-123456789"},
             Case{lowest, 10, ',', "85477,5808"},
             Case{lowest, 30, '.', "         -922337203685477.5808"},
             Case{money("12.5"), 0, ',', ""},
             Case{money("12.5"), -3, ',', ""},
         }) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        t->systemDecimalSeparator = c.sign;
        // Starts non-empty to show that the quantity is appended: a width of 0 or -3 must leave M1
        // as it is.
        std::string out = "M1";
        appendListingQuantity(out, *t, c.quantity, c.width);
        EXPECT_EQ(out, std::string("M1") + c.text);
    }
}

// The listing's line added by key: each key's sums and the run's totals from the line's figures,
// a voucher counted on the key of its first line, and a new run counting its first voucher again.
TEST(ListingAggregate, TheListingsLineIsSummedByKey) {
    testing_support::TestTill t;
    core::LogRecord& line = t->reportEngine.listing.listingLogRecord;
    // Refills the same line buffer and adds it with weight 2 and extra value 1.00. The expected
    // net is the gross divided by 1.24, from the attribute 24: 12.40 becomes 10.00, or 20.00 for
    // two pieces.
    const auto add = [&](const char* voucher, const char* key, const char* quantity) {
        line.voucherNumber = voucher;
        line.amount1 = money("12.50");
        line.amount2 = money("12.40");
        line.amount3 = money(quantity);
        line.amount5 = money("6.00");
        line.attribute = 24;
        addToListingAggregate(*t, key, 2, money("1.00"));
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::clearAggregate(t->reportEngine);
        engine::openAggregateFiles(*t);
        add("000071", "B", "2");
        add("000071", "A", "1");
        add("000072", "A", "-1");
        ASSERT_TRUE(engine::readAggregateEntry(*t, 1));
        // Copied because the next readAggregateEntry fills currentAggregate again. A is entry 1
        // although B was added first, as entries follow the key order. Two lines of weight 2 make
        // rowCount 4.
        const engine::AggregateRecord a = t->reportEngine.currentAggregate;
        EXPECT_EQ(a.aggregateKey.str(), "A            ");
        EXPECT_EQ(a.voucherCount, 1);
        EXPECT_EQ(a.rowCount, 4);
        EXPECT_EQ(a.quantity, money("0"));
        ASSERT_TRUE(engine::readAggregateEntry(*t, 2));
        const engine::AggregateRecord b = t->reportEngine.currentAggregate;
        EXPECT_EQ(b.voucherCount, 1);
        // The weight multiplies the quantity, 2 x 2 = 4, but not the money: the list value is 2 x
        // 12.50 = 25.00.
        EXPECT_EQ(b.quantity, money("4"));
        EXPECT_EQ(b.netValue, money("20.00"));
        EXPECT_EQ(b.costedNetValue, money("20.00"));
        EXPECT_EQ(b.costValue, money("12.00"));
        EXPECT_EQ(b.listValue, money("25.00"));
        EXPECT_EQ(b.grossValue, money("24.80"));
        EXPECT_EQ(b.extraValue, money("1.00"));
        const engine::AggregateRecord& totals = t->reportEngine.aggregateTotals;
        EXPECT_EQ(totals.grossValue, money("24.80"));
        EXPECT_EQ(totals.extraValue, money("3.00"));
        engine::closeAggregateFiles(*t);
    }
}

}  // namespace
}  // namespace reports
