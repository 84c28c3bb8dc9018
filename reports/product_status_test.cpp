// The product status reports over a small register and journal: which products each lists, and
// the totals against sums taken from the fixture itself.

#include "reports/engine/product_status.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/journal_report.h"
#include "tests/support/money.h"
#include "tests/support/register_data_set.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using namespace platform::literals;

using platform::Currency;
using testing_support::money;
using testing_support::rightIn;

constexpr const char* kStatusSaleKinds = "00000100";
constexpr const char* kStatusMovementKinds = "00010110";
constexpr double kStatusFirst = 45'000;
constexpr double kStatusLast = 45'009;  // ten days
const std::string kStatusNoRatio = "   \x01.\x01";

enum : int32_t { kStatusCustomer = 1, kStatusGroup, kStatusClass };

// Products by what their period did:
//   A1  sold 10 in the period; stock 3, no alert limit, average 2.00
//   B2  sold 4; stock 20 above an alert limit of 5
//   C3  no journal record; no stock, alert limit 2
//   D4  bought before the period, not since; no stock, alert limit 1
//   F6  bought before the period; stock 4, kept outside stock accounting
//   G7  no journal record, no stock, no alert limit
class ProductStatusTest : public ::testing::Test {
  protected:
    ProductStatusTest() {
        data.key("A*");
        data.key("RKENGÄT"_w);
        data.key("S" + std::string(25, 'L'));
        event('H', "D4", kStatusFirst - 5, "1", "3.00");
        event('H', "F6", kStatusFirst - 4, "4", "1.00");
        event('M', "A1", kStatusFirst + 1, "6", "5.00");
        event('M', "B2", kStatusFirst + 2, "4", "2.00");
        event('M', "A1", kStatusFirst + 3, "4", "5.00");
        product("A1", "KAHVI", "3", 0, "2.00", "5.00");
        product("B2", "TEE", "20", 5, "1.00", "2.00");
        product("C3", "KAAKAO", "0", 2, "3.00", "6.00");
        product("D4", "SOKERI", "0", 1, "1.50", "3.00");
        product("F6", "MAITO", "4", 0, "1.00", "1.50").stockMode = "E";
        product("G7", "SUOLA", "0", 0, "0.50", "1.00");
    }

    void event(char type, const std::string& code, double time, const char* quantity,
               const char* price) {
        core::LogRecord& r = report.record(core::LogRecordType::SaleLine, time,
                                           "00000" + std::to_string(report.journal.size() + 1));
        r.recordType = std::string(1, type);
        r.keyRecordNumber = kStatusCustomer;
        r.itemCode = code;
        r.amount3 = money(quantity);
        r.amount2 = money(price);
        r.amount1 = money(price);
        r.productChainLink = lastRecordOf[code];
        lastRecordOf[code] = static_cast<int32_t>(report.journal.size());
    }

    products::ProductRecord& product(const std::string& code, const std::string& name,
                                     const char* stock, int32_t alert, const char* average,
                                     const char* price) {
        products::ProductRecord& p = data.product(code, name);
        p.stockQuantity = money(stock);
        p.alertLimit = alert;
        p.averagePrice = money(average);
        p.salesPrice = money(price);
        p.groupKeyRecord = kStatusGroup;
        p.classKeyRecord = kStatusClass;
        p.lastLogRecord = lastRecordOf[code];
        return p;
    }

    std::vector<std::string> run(int16_t number, const char* kinds) {
        data.write(report.t.folder->path());
        return report.run(number, kinds, kStatusFirst, kStatusLast);
    }

    // The lines by product code, up to the body's first blank line.
    static std::map<std::string, std::string> linesByCode(const std::vector<std::string>& text) {
        std::map<std::string, std::string> lines;
        for (const std::string& line : text) {
            if (platform::trim(line).empty()) break;
            lines[platform::trim(line.substr(0, 13))] = line;
        }
        return lines;
    }

    static std::string columns(const std::string& code, const std::string& name) {
        return core::padRight(code, 13) + "  " + core::padRight(name, 25);
    }

    testing_support::JournalReport report;
    testing_support::TestTill& t = report.t;
    testing_support::RegisterDataSet data;
    std::map<std::string, int32_t> lastRecordOf;
};

TEST_F(ProductStatusTest, TheOrderProposalListsWhatThePeriodSoldBeyondTheFreeStock) {
    const std::vector<std::string> text = run(70, kStatusSaleKinds);
    const auto lines = linesByCode(text);
    // A1: 10 sold, 3 free: order 7 at 2.00. C3 and D4: nothing sold, 2 and 1 short of their
    // alert limits. B2 sold 4 of its 15 free: nothing to order.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.at("A1"), columns("A1", "KAHVI") + "      " + rightIn("10", 10) +
                                  rightIn("3", 10) + rightIn("7", 10) + rightIn("2.00", 11) +
                                  rightIn("14.00", 11));
    EXPECT_EQ(lines.at("C3").substr(46), rightIn("0", 10) + rightIn("-2", 10) + rightIn("2", 10) +
                                             rightIn("3.00", 11) + rightIn("6.00", 11));
    // The total: the fixture's order values of the listed products alone.
    const Currency total = platform::times(money("10") - money("3"), money("2.00")) +
                           platform::times(money("0") - money("-2"), money("3.00")) +
                           platform::times(money("0") - money("-1"), money("1.50"));
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text[text.size() - 2], core::formatAmount(total, 98));
    EXPECT_EQ(text.back(), std::string(98, '='));
}

TEST_F(ProductStatusTest, ProductsWithoutSalesAndTheirStaleMark) {
    const std::string group = core::padRight("KENGÄT"_w, 25);
    const std::string productClass = std::string(25, 'L');
    const std::vector<std::string> text = run(84, kStatusSaleKinds);
    const auto lines = linesByCode(text);
    // A1 and B2 sold; G7 has neither stock nor alert limit. C3 and D4 have had no record since
    // before the period and no stock: both marked; F6 holds a stock.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.at("D4"),
              columns("D4", "SOKERI") + "   *    " + group + " " + productClass.substr(0, 24));
    EXPECT_EQ(lines.at("C3").substr(40, 4), "   *");
    EXPECT_EQ(lines.at("F6").substr(40, 4), "    ");
    // No total: the body ends with the rule.
    EXPECT_EQ(text.back(), std::string(98, '-'));

    const auto withPrices = linesByCode(run(104, kStatusSaleKinds));
    ASSERT_EQ(withPrices.size(), 3u);
    EXPECT_EQ(withPrices.at("D4"), core::padRight("D4", 13) + " " + core::padRight("SOKERI", 25) +
                                       " " + group + " " + productClass.substr(0, 15) +
                                       rightIn("0", 8) + rightIn("3.00", 9));
}

TEST_F(ProductStatusTest, StockMovementsHideZeroLinesOnlyForExactlyOnAndNeverOutsideStock) {
    struct Case {
        const char* switchValue;
        bool zeroLinesShown;
    };
    for (const Case& c : {Case{"On", true}, Case{"on", false}, Case{"Ei", false}}) {
        SCOPED_TRACE(c.switchValue);
        t->registry.set("Asiakas", "NollaRivit", c.switchValue);
        for (const int16_t number : {88, 92, 103}) {
            SCOPED_TRACE(number);
            const auto lines = linesByCode(run(number, kStatusMovementKinds));
            // C3 and D4 moved nothing and hold no stock; F6 is outside stock accounting.
            EXPECT_EQ(lines.count("C3") + lines.count("D4"), c.zeroLinesShown ? 2u : 0u);
            EXPECT_EQ(lines.count("F6"), 0u);
            EXPECT_EQ(lines.count("A1") + lines.count("B2"), 2u);
        }
    }
}

TEST_F(ProductStatusTest, StockMovementLinesAndTheirPrintedTotals) {
    const std::vector<std::string> text = run(88, kStatusMovementKinds);
    const auto lines = linesByCode(text);
    // A1: 10 sold of a stock of 3 in ten days turn 10 x 36 / 3 = 120 times a year.
    EXPECT_EQ(lines.at("A1"), columns("A1", "KAHVI") + rightIn("3", 10) + rightIn("10", 10) +
                                  rightIn("0", 10) + rightIn("0", 10) + rightIn("6.00", 12) +
                                  " 120.0");
    // The total of the printed lines: the stocks at their average prices, from the fixture.
    // Listed: A1 and B2, and C3 and D4 with nothing (the zero lines are shown by default).
    const Currency stock = money("3") + money("20");
    const Currency value =
        platform::times(money("3"), money("2.00")) + platform::times(money("20"), money("1.00"));
    const Currency sold = money("10") + money("4");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[text.size() - 2], std::string(40, ' ') + core::formatAmount(stock, -10) +
                                         core::formatAmount(sold, -10) + rightIn("0", 10) +
                                         rightIn("0", 10) + core::formatAmount(value, 12) +
                                         turnoverColumn(sold, stock, 10, kStatusNoRatio));
    // 103 values the stock at the sales price; 92 shows the notes' first line instead of the
    // counted quantity.
    EXPECT_EQ(linesByCode(run(103, kStatusMovementKinds)).at("A1").substr(80, 12),
              rightIn("15.00", 12));
    EXPECT_EQ(linesByCode(run(92, kStatusMovementKinds)).at("A1").substr(40),
              " " + std::string(13, ' ') + rightIn("3", 9) + rightIn("10", 9) + rightIn("0", 9) +
                  rightIn("6.00", 11) + " 120.0");
}

// Figures of every width up to each column's own and past it: stocks, sales and prices of one to
// ten digits, negative too, whose values fill the stock value columns. Every figure keeps a blank
// before it, in each line and in the total, so that no two columns read as one number.
TEST_F(ProductStatusTest, FiguresOfEveryWidthKeepABlankBeforeThem) {
    // W: sold beyond its stock in the period, so that the order proposal lists it; U: the same
    // figures without sales, for the list of products without them.
    const struct {
        const char* stock;
        const char* sold;
        const char* price;
    } widths[] = {
        {"9", "19", "9.99"},
        {"-99", "99", "99.99"},
        {"999", "1999", "999.99"},
        {"-9999", "9999", "9999.99"},
        {"99999", "199999", "99999.99"},
        {"-999999", "999999", "999999.99"},
        {"9999999", "19999999", "99999.99"},
        {"-99999999", "99999999", "9999.99"},
        {"999999999", "1999999999", "999.99"},
        {"-999999999", "999999999", "9.99"},
        // A turnover of 3564 after a stock value that fills its column.
        {"1", "99", "999999999.99"},
    };
    for (std::size_t n = 0; n < std::size(widths); ++n) {
        const std::string code = "W" + std::to_string(n);
        event('M', code, kStatusFirst + 1, widths[n].sold, widths[n].price);
        product(code, "LEVEÄ"_w, widths[n].stock, 0, widths[n].price, widths[n].price);
        product("U" + std::to_string(n), "MYYMÄTÖN"_w, widths[n].stock, 0, widths[n].price,
                widths[n].price);
    }
    // The first column of every figure after the product columns (from 0), by the layouts.
    const struct {
        int16_t number;
        const char* kinds;
        std::vector<std::size_t> columns;
    } reports[] = {
        {70, kStatusSaleKinds, {46, 56, 66, 76, 87}},
        {88, kStatusMovementKinds, {40, 50, 60, 70, 80, 92}},
        {103, kStatusMovementKinds, {40, 50, 60, 70, 80, 92}},
        {92, kStatusMovementKinds, {54, 63, 72, 81, 92}},
        {104, kStatusSaleKinds, {81, 89}},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.number);
        std::vector<std::string> text = run(report.number, report.kinds);
        std::erase_if(text, [](const std::string& line) {
            return platform::trim(line).empty() ||
                   line.find_first_not_of("-=") == std::string::npos;
        });
        ASSERT_FALSE(text.empty());
        for (const std::string& line : text) {
            // The order value total stands alone on its line.
            if (report.number == 70 && line.starts_with(std::string(40, ' '))) continue;
            for (const std::size_t column : report.columns)
                EXPECT_EQ(line[column], ' ') << column << "\n" << platform::toUtf8(line);
        }
        // The widest products are listed among them.
        const auto lines = linesByCode(run(report.number, report.kinds));
        EXPECT_EQ(lines.count(report.number == 104 ? "U9" : "W9"), 1u);
    }
}

// The notes column of 92 by bytes: the first line of the notes, its blanks on either side taken
// away, cut or filled to 13 columns.
TEST_F(ProductStatusTest, StockMovementNotesShowTheirFirstLineTrimmed) {
    const struct {
        std::string notes;
        std::string shown;
    } cases[] = {
        {"  KYLMÄSSÄ  \r\nTOINEN RIVI"_w, "KYLMÄSSÄ     "_w},
        {"ENSIMMÄINEN RIVI ON PITKÄ"_w, "ENSIMMÄINEN R"_w},
        {"\r\nVAIN TOINEN", "             "},
        {"    \r\nVAIN TOINEN", "             "},
        {std::string(37, ' ') + "KAUKANA", "KAUKANA      "},
        {std::string(190, ' ') + "LOPPU", "LOPPU        "},
        {std::string(200, ' '), "             "},
        {std::string(200, 'X'), "XXXXXXXXXXXXX"},
        {"ABCDEFGHIJKL\r\nX", "ABCDEFGHIJKL "},
        {"ABCDEFGHIJKLM\r\nX", "ABCDEFGHIJKLM"},
        {" ABCDEFGHIJKLMN", "ABCDEFGHIJKLM"},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n)
        product("N" + std::to_string(n), "MUISTIO", "1", 0, "1.00", "1.00").notes = cases[n].notes;
    const auto lines = linesByCode(run(92, kStatusMovementKinds));
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        const std::string& line = lines.at("N" + std::to_string(n));
        EXPECT_EQ(line.substr(0, 40), columns("N" + std::to_string(n), "MUISTIO"));
        EXPECT_EQ(line.substr(40, 14), " " + cases[n].shown);
        EXPECT_EQ(line.substr(54), rightIn("1", 9) + rightIn("0", 9) + rightIn("0", 9) +
                                       rightIn("1.00", 11) + "   0.0");
    }
}

TEST(ProductStatusTurnover, SixCharactersWithABlankBeforeOrTheNoRatioText) {
    struct Case {
        const char* sold;
        const char* stock;
        int32_t days;
        std::string shown;
    };
    for (const Case& c :
         {Case{"36", "3", 360, "  12.0"}, Case{"36", "-3", 360, kStatusNoRatio},
          Case{"36", "0", 360, kStatusNoRatio}, Case{"36", "3", 0, kStatusNoRatio},
          Case{"100000", "1", 360, kStatusNoRatio}, Case{"999.99", "1", 360, " 999.9"},
          // The stock value ends at the column before: a blank stays between.
          Case{"1000", "1", 360, "  1000"}, Case{"2880.4", "1", 360, "  2880"},
          Case{"9999", "1", 360, "  9999"}, Case{"0", "5", 30, "   0.0"}}) {
        SCOPED_TRACE(std::string(c.sold) + " " + c.stock);
        EXPECT_EQ(turnoverColumn(money(c.sold), money(c.stock), c.days, kStatusNoRatio), c.shown);
    }
}

}  // namespace
}  // namespace reports::engine
