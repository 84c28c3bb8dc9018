#include "reports/engine/stock_events.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "tests/support/journal_listing_fixture.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using testing_support::JournalListingTest;
using testing_support::kListingBlank;
using testing_support::kListingDay;
using testing_support::kListingDoubleRule;
using testing_support::kListingRule;

using platform::Currency;
using testing_support::money;
using testing_support::padded;
using testing_support::rightIn;

// Goods in, sale lines and counts, and the closing records of vouchers, which move no stock.
const std::string kStockFlags = "00110110";

std::string stockRow(char kind, const std::string& voucher, const std::string& code,
                     const std::string& name, const std::string& quantity, const std::string& price,
                     const std::string& value) {
    return std::string(1, kind) + voucher + " 07.03.2023 06:00:00  " + padded(code, 13) + " " +
           padded(name, 25) + rightIn(quantity, 9) + rightIn(price, 10) + rightIn(value, 11);
}

std::vector<std::string> stockClosing(int count, const std::string& total) {
    return {kListingBlank, kListingRule,
            padded(padded("VARASTOTAPAHTUMIA " + std::to_string(count) + " KPL", 69) +
                       "VARASTON MUUTOS",
                   84) +
                rightIn(total, 14),
            kListingDoubleRule};
}

class StockEventsTest : public JournalListingTest {
  protected:
    core::LogRecord& event(char kind, const std::string& voucher, const std::string& code) {
        core::LogRecord& r = line(kind, code, kListingDay + 0.25);
        r.voucherNumber = voucher;
        return r;
    }

    // One event of each kind of VASARA, a sale of a product gone from the register and a
    // voucher's closing record.
    void writeEvents() {
        product("100", "VASARA", "10.00");
        core::LogRecord& counted = event('I', "000070", "100");
        counted.amount3 = money("5");
        counted.amount4 = money("3");
        counted.amount2 = money("4.50");
        counted.amount5 = money("4.00");
        counted.amount1 = money("10.50");
        core::LogRecord& sold = event('M', "000071", "100");
        sold.amount3 = money("2");
        sold.amount5 = money("4.50");
        core::LogRecord& soldOutside = event('m', "000071", "100");
        soldOutside.amount3 = money("1");
        soldOutside.amount5 = money("4.50");
        core::LogRecord& received = event('H', "000072", "100");
        received.amount3 = money("4");
        received.amount2 = money("5.00");
        core::LogRecord& receivedOutside = event('h', "000072", "100");
        receivedOutside.amount3 = money("1");
        receivedOutside.amount2 = money("2.00");
        core::LogRecord& gone = event('M', "000073", "999");
        gone.amount3 = money("1");
        gone.amount5 = money("1.25");
        event('A', "000071", "").amount2 = money("99.00");
    }
};

// A line per stock event with the figures of its kind; goods outside stock accounting without a
// value; a closing record counted and not listed.
TEST_F(StockEventsTest, EachEventWithTheFiguresOfItsKind) {
    writeEvents();
    std::vector<std::string> expected = {
        stockRow('I', "000070", "100", "VASARA", "2", "0.50", "10.50"),
        stockRow('M', "000071", "100", "VASARA", "-2", "4.50", "-9.00"),
        stockRow('M', "000071", "100", "VASARA", "-1", "4.50", "        ..."),
        stockRow('H', "000072", "100", "VASARA", "4", "5.00", "20.00"),
        stockRow('H', "000072", "100", "VASARA", "1", "2.00", "        ..."),
        stockRow('M', "000073", "999", "", "-1", "1.25", "-1.25"),
    };
    const auto closing = stockClosing(7, "20.25");
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(run(5, kStockFlags), expected);
    EXPECT_EQ(boxPrompts(), std::vector<std::string>{padded("999", 13)});
}

// Lines one after another each show their own quantity, whether the line before showed the same
// one or another.
TEST_F(StockEventsTest, EachLineShowsItsOwnQuantity) {
    product("100", "VASARA", "10.00");
    struct Case {
        const char* sold;
        std::string row;
    };
    const std::vector<Case> cases = {
        {"1", stockRow('M', "000071", "100", "VASARA", "-1", "4.00", "-4.00")},
        {"1", stockRow('M', "000071", "100", "VASARA", "-1", "4.00", "-4.00")},
        {"2.5", stockRow('M', "000071", "100", "VASARA", "-2.5", "4.00", "-10.00")},
        {"2.5", stockRow('M', "000071", "100", "VASARA", "-2.5", "4.00", "-10.00")},
        {"-1", stockRow('M', "000071", "100", "VASARA", "1", "4.00", "4.00")},
        {"1", stockRow('M', "000071", "100", "VASARA", "-1", "4.00", "-4.00")},
        {"0.001", stockRow('M', "000071", "100", "VASARA", "-0.001", "4.00", "0.00")},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        core::LogRecord& sold = event('M', "000071", "100");
        sold.amount3 = money(c.sold);
        sold.amount5 = money("4.00");
        expected.push_back(c.row);
    }
    const auto closing = stockClosing(7, "-28.00");
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(run(5, kStockFlags), expected);
}

// The total against the kind table applied to the records apart: counts their value change,
// sales and goods in quantity times price, goods outside stock nothing.
TEST_F(StockEventsTest, TheTotalIsTheValueOfEveryKindSummedApart) {
    writeEvents();
    Currency total;
    for (const core::LogRecord& r : journal) {
        const std::string kind = r.recordType.str();
        if (kind == "I") total += r.amount1;
        if (kind == "M") total += platform::times(-r.amount3, r.amount5);
        if (kind == "H") total += platform::times(r.amount3, r.amount2);
    }
    const std::vector<std::string> text = run(5, kStockFlags);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[text.size() - 2].substr(84), rightIn(core::formatTwoDecimals(total), 14));
}

// Quantities, prices and values of every width up to their columns' own and past them: each
// figure keeps a blank before it, the line its 98 columns, and the total its own column.
TEST_F(StockEventsTest, FiguresOfEveryWidthKeepABlankBeforeThem) {
    product("100", "VASARA", "10.00");
    const struct {
        const char* quantity;
        const char* price;
    } widths[] = {
        // Values up to ten digits, the most a selection takes as stored.
        {"9", "9.99"},         {"-99", "99.99"},       {"999", "999.99"},
        {"-9999", "9999.99"},  {"99999", "99999.99"},  {"-999999", "9999.99"},
        {"9999999", "999.99"}, {"-99999999", "99.99"}, {"999999999", "9.99"},
        {"99", "9999999.99"},  {"-9", "99999999.99"},
    };
    for (const auto& w : widths) {
        core::LogRecord& received = event('H', "000072", "100");
        received.amount3 = money(w.quantity);
        received.amount2 = money(w.price);
    }
    const std::vector<std::string> text = run(5, kStockFlags);
    ASSERT_GE(text.size(), std::size(widths) + 2);
    for (std::size_t n = 0; n < std::size(widths); ++n) {
        SCOPED_TRACE(text[n]);
        EXPECT_EQ(text[n].size(), 98u);
        // Quantity from column 69, price from 78, value from 88.
        for (const std::size_t column : {68u, 77u, 87u}) EXPECT_EQ(text[n][column], ' ') << column;
    }
    const std::string& closing = text[text.size() - 2];
    EXPECT_EQ(closing.size(), 98u);
    EXPECT_EQ(closing[84], ' ');
}

// Each line shows its own product's name whatever its chain link says: a link to a line of
// another code, to itself, forward, to a product gone from the register, and to no line. The gone
// product is told once and shows no name.
TEST_F(StockEventsTest, EachLineShowsItsOwnProductsNameWhateverItsChainLinkSays) {
    product("100", "VASARA", "10.00");
    product("200", "NAULA", "1.00");
    const struct {
        const char* code;
        int32_t link;
        const char* name;
    } lines[] = {
        {"100", 0, "VASARA"}, {"200", 1, "NAULA"},  {"100", 3, "VASARA"}, {"100", 9, "VASARA"},
        {"200", 2, "NAULA"},  {"999", 0, ""},       {"999", 6, ""},       {"100", 6, "VASARA"},
        {"200", 5, "NAULA"},  {"100", 8, "VASARA"},
    };
    std::vector<std::string> expected;
    for (const auto& l : lines) {
        core::LogRecord& sold = event('M', "000080", l.code);
        sold.productChainLink = l.link;
        sold.amount3 = money("1");
        sold.amount5 = money("1.25");
        expected.push_back(stockRow('M', "000080", l.code, l.name, "-1", "1.25", "-1.25"));
    }
    const auto closing = stockClosing(10, "-12.50");
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(run(5, kStockFlags), expected);
    EXPECT_EQ(boxPrompts(), std::vector<std::string>{padded("999", 13)});
}

TEST_F(StockEventsTest, AnEmptySelectionClosesWithZero) {
    product("100", "VASARA", "10.00");
    line('P', "100", kListingDay);
    EXPECT_EQ(run(5, kStockFlags), stockClosing(0, "0.00"));
}

}  // namespace
}  // namespace reports::engine
