#include "reports/listing_products.h"

#include <gtest/gtest.h>

#include "core/till.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "tests/support/money.h"
#include "tests/support/till_fixture.h"

namespace reports {
namespace {

using testing_support::money;

// The listing's line added by key: each key's sums and the run's totals from the line's figures,
// a voucher counted on the key of its first line, and a new run counting its first voucher again.
TEST(ListingAggregate, TheListingsLineIsSummedByKey) {
    testing_support::TestTill t;
    core::LogRecord& line = t->reportEngine.listing.listingLogRecord;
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
        const engine::AggregateRecord a = t->reportEngine.currentAggregate;
        EXPECT_EQ(a.aggregateKey.str(), "A            ");
        EXPECT_EQ(a.voucherCount, 1);
        EXPECT_EQ(a.rowCount, 4);
        EXPECT_EQ(a.quantity, money("0"));
        ASSERT_TRUE(engine::readAggregateEntry(*t, 2));
        const engine::AggregateRecord b = t->reportEngine.currentAggregate;
        EXPECT_EQ(b.voucherCount, 1);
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
