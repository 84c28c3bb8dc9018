/*
 * Checks the product list reports by the text they print. Each test may first change the fixture's
 * register, registry or windows; reg.body then runs one list by its number, optionally for a per
 * date, and returns its lines. Some tests reduce those lines to product codes to see which
 * products a list holds, others compare columns, totals and the closing lines. The lines are 98
 * columns wide, and the column offsets in the tests count from 0.
 */
#include "reports/engine/product_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "tests/support/product_list_register.h"
#include "tests/support/progress_watcher.h"

namespace reports::engine {
namespace {

using testing_support::kListToday;
using testing_support::ProductListRegister;

using platform::Currency;
using namespace platform::literals;
using Codes = std::vector<std::string>;

// The test framework builds a new fixture object for each test, so changes to the register don't
// reach the next test. Within one test they stay in force for all later runs.
class ProductListRules : public ::testing::Test {
  protected:
    ProductListRegister reg;
};

TEST_F(ProductListRules, EachNumberListsExactlyTheProductsOfItsRule) {
    // The two common lists differ in E500 alone, which the stock lists leave out. B200 is in
    // neither.
    const Codes weighted = {"A100", "C300", "C301", "D400", "E500", "F600", "G/700"};
    const Codes stocked = {"A100", "C300", "C301", "D400", "F600", "G/700"};
    const std::map<int16_t, Codes> expected = {
        {12, weighted},
        {73, weighted},
        {13, weighted},
        {67, {"B200"}},
        {86, {"A100"}},  // C300's only purchase has no price; D400, F600 have damaged chains
        {85, {"A100", "C300", "C301", "D400", "E500", "F600"}},
        {14, stocked},
        {100, stocked},
        {122, {"B200"}},
        {123, {"C300"}},
        {21, {"A100", "D400"}},
        {22, {"A100", "D400"}},  // due 35 days back and on the period's last day
        {68, {"D400"}},          // the coffee is counted once a year
        {23, {"D400"}},
        {102, {"D400"}},
        {24, {"F600"}},
        {46, {"E500"}},
        {125, {"A100", "C300", "C301", "G/700"}},
    };
    // The codes are compared as sequences, so an extra product, a missing one or a changed order
    // fails. The number tells which list it was.
    for (const auto& [number, codes] : expected) {
        EXPECT_EQ(ProductListRegister::listedCodes(reg.body(number)), codes) << number;
    }
}

TEST_F(ProductListRules, TheRowSearchTextLimitsEveryList) {
    // The search text is typed into the conditions dialog and counts through box 9, so this test
    // goes through the windows instead of setting the engine's fields itself.
    core::mainWindow(*reg.t).show();
    reportWindow(*reg.t).show();
    reportWindow(*reg.t).setLimitBoxQuietly(9, 1);
    reg.t->reports.rowDetailMode = 1;
    reg.t.app.form<RowConditionsDialog>(*reg.t).kysytxt[kRowSearchText].setText("KAHVI");
    EXPECT_EQ(ProductListRegister::listedCodes(reg.body(12)), Codes{"A100"});
    // Without the search text list 23 holds D400 alone, which doesn't match, so nothing is left.
    EXPECT_EQ(ProductListRegister::listedCodes(reg.body(23)), Codes{});
    EXPECT_EQ(ProductListRegister::listedCodes(reg.body(14)), Codes{"A100"});
}

TEST_F(ProductListRules, AnEmptyRegisterEndsWithTheBlankLineAndTheRule) {
    // The products, their versions and the journal are all emptied before the first run, so that
    // no list can find a product through another of them.
    reg.data = testing_support::RegisterDataSet{};
    reg.versions.clear();
    reg.journal.clear();
    // The index entry past the item file is all the index holds.
    for (const int16_t number : {12, 14, 21, 46}) {
        EXPECT_EQ(reg.body(number),
                  (std::vector<std::string>{std::string(98, ' '), std::string(98, '-')}))
            << number;
    }
}

TEST_F(ProductListRules, ThePerDateShowsNameStockAndAverageAsTheyWereAtTheEndOfThatDay) {
    const int32_t yearBack = kListToday - 300;
    const std::vector<std::string> body = reg.body(14, yearBack);
    // The order is asserted first because the lines below are picked by index: 0 is A100 and 1 is
    // C300. D400, which today's list 14 holds, is absent at this date.
    ASSERT_EQ(ProductListRegister::listedCodes(body),
              (Codes{"A100", "C300", "C301", "F600", "G/700"}));
    EXPECT_EQ(body[0].substr(14, 25), core::padRight("KAHVI VANHA", 25));
    // The stock at the date, right-aligned in 14 columns. The next check ties it to the value: 8 x
    // 1.90 = 15.20, where today's line has 3 x 2.00 = 6.00.
    EXPECT_EQ(body[0].substr(52, 14), std::string(13, ' ') + "8");
    EXPECT_EQ(body[0].substr(73), "        1.90        15.20");
    // Zero stock at the date: the cent product and the one whose chain leaves the journal.
    EXPECT_EQ(body[1].substr(52, 14), std::string(13, ' ') + "0");

    // With this switch set to Ei, lines with zero stock are left out: C300 and F600 drop from the
    // list above.
    reg.t->registry.set("Asiakas", "NollaRivit", "Ei");
    EXPECT_EQ(ProductListRegister::listedCodes(reg.body(14, yearBack)),
              (Codes{"A100", "C301", "G/700"}));
    // Today: the current name and stock.
    EXPECT_EQ(reg.body(14)[0].substr(14, 25), core::padRight("KAHVI", 25));
}

TEST_F(ProductListRules, TheInventoryCutoffIsTwelveMonthsBeforeThePerDate) {
    // Per date 15.06.2010 (day 40344): counted on 14.06.2009 (day 39978) listed, during
    // 15.06.2009 not.
    reg.byCode["C300"]->inventoryDate = 39'978.5;
    // Days are whole numbers and the time of day is the fraction, so .25 is six in the morning,
    // already past the cutoff at the start of day 39979.
    reg.byCode["C301"]->inventoryDate = 39'979.25;
    // Exactly on the cutoff, 40344 - 365 = 39979, and still listed: the limit itself is included.
    reg.byCode["A100"]->inventoryDate = 39'979;
    EXPECT_EQ(ProductListRegister::listedCodes(reg.body(125, 40'344)),
              (Codes{"A100", "C300", "G/700"}));
    // 29.02.2012 gives 01.03.2011 (day 40603): a count at its start is listed, one a second later
    // not.
    reg.byCode["C300"]->inventoryDate = 40'603;
    // One second as a fraction of a day. It is the smallest step past the cutoff tried here, and
    // it drops C301 from the list.
    reg.byCode["C301"]->inventoryDate = 40'603 + 1.0 / 86'400;
    reg.byCode["A100"]->inventoryDate = 40'604;
    EXPECT_EQ(ProductListRegister::listedCodes(reg.body(125, 40'968)), (Codes{"C300", "G/700"}));
}

TEST_F(ProductListRules, TwoPricesTurn13Into76UnderItsHeader) {
    reg.t->registry.set("Asiakas", "Tuplahinnat", "On");
    const std::vector<std::string> body = reg.body(13);
    // The last 35 columns hold two prices. Without the switch they read 4.39 and 5.00; with it the
    // 5.00 moves to the first column and 4.50 follows.
    EXPECT_EQ(body[0].substr(63), core::alignRight("5.00", 20) + core::alignRight("4.50", 15));
    // The run changes its own report number, so code that reads it after the run sees 76 and not
    // the 13 that was asked for.
    EXPECT_EQ(reg.t->reportEngine.run.reportNumber, 76);
}

// One line of each layout, column by column.
TEST_F(ProductListRules, LayoutsColumnByColumn) {
    reg.byCode["E500"]->averagePrice = testing_support::money("-3");
    // 2.5 x 0.01 = 0.025, which the value column must show as 0.03: the half cent is rounded up.
    reg.byCode["C301"]->stockQuantity = testing_support::money("2.5");
    const std::string coffee = "A100          KAHVI                    ";
    struct Case {
        int16_t number;
        // Index of the line in the body, from 0. It depends on the products listed before it, so a
        // product added to the fixture can shift it.
        std::size_t line;
        std::string expected;
    };
    const std::string kpl = "KPL";
    for (const Case& c : std::vector<Case>{
             {12, 0,
              coffee + "   14   " + core::padRight("KAHVIT", 25) + " " +
                  core::padRight("JUOMAT", 25)},
             {13, 0,
              "A100           KAHVI" + std::string(20, ' ') + std::string(12, ' ') + kpl +
                  "      14" + core::alignRight("4.39", 20) + core::alignRight("5.00", 15)},
             {86, 0,
              "A100           KAHVI" + std::string(20, ' ') + std::string(12, ' ') + kpl +
                  "      14" + core::alignRight("2.10", 20) + core::alignRight("2.39", 15)},
             {14, 0,
              coffee + "   2022-02-08" + std::string(13, ' ') + "3    KPL" +
                  core::alignRight("2.00", 12) + core::alignRight("6.00", 13)},
             {14, 2,
              "C301          KAKSI                       1899-12-30" + std::string(11, ' ') +
                  "2.5    KPL" + core::alignRight("0.01", 12) + core::alignRight("0.03", 13)},
             {100, 3,
              "D400          MIINUS                      2023-03-05" + std::string(12, ' ') +
                  "-4    KPL" + core::alignRight("3.00", 12) + core::alignRight("-12.00", 13)},
             {24, 0,
              "E500          ULKONA                      1899-12-30           ...    KPL" +
                  core::alignRight("-3.00", 12) + core::alignRight("-6.00", 13)},
             {24, 1,
              "F600          NEGATIIVI                   2023-03-10" + std::string(13, ' ') +
                  "5    KPL" + core::alignRight("-1.00", 12) + core::alignRight("-5.00", 13)},
             {22, 1,
              "D400          MIINUS                         2023.04" + std::string(12, ' ') +
                  "-4    KPL" + core::alignRight("1.50", 12) + core::alignRight("-6.00", 13)},
             {46, 0,
              "E500          ULKONA                      ..........    ..........    KPL" +
                  core::alignRight("-3.00", 12) + core::alignRight("-6.00", 13)},
             {21, 0,
              coffee + "   KPL" + core::alignRight("10", 10) + core::alignRight("3", 10) +
                  core::alignRight("7", 9) + core::alignRight("2.00", 12) +
                  core::alignRight("14.00", 12)},
             {85, 0,
              coffee + "     5,00  " + core::padRight("KAHVIT", 24) + core::padRight("JUOMAT", 24)},
         }) {
        const std::vector<std::string> body = reg.body(c.number);
        ASSERT_GT(body.size(), c.line) << c.number;
        // Checks the expectation itself: a miscounted blank in the table shows up here as a wrong
        // width, apart from a fault in the printed line.
        EXPECT_EQ(c.expected.size(), 98u) << c.number;
        EXPECT_EQ(body[c.line], c.expected) << c.number;
    }
    // A desktop that separates the year and the month otherwise.
    reg.t->systemDateSeparator = '/';
    // The same D400 line gave 2023.04 in the table above, so only the separator follows the
    // desktop; the order of year and month stays.
    EXPECT_EQ(reg.body(22)[1].substr(45, 7), "2023/04");
}

// The value lists' total lines against the fixture's own figures: stock times the list's unit
// value, summed over the products the list shows.
TEST_F(ProductListRules, TotalsAreTheSumsOfTheListedProducts) {
    struct Case {
        int16_t number;
        Codes codes;
        // Picks the unit value: the sales price if true, otherwise the average price.
        bool salesPrice;
        // True if the total line also shows the summed stock and the average; false if it holds
        // the value alone.
        bool quantityLine;
    };
    // A total of 0 prints no total line: the coffee and the negative stock balance otherwise.
    reg.byCode["D400"]->averagePrice = testing_support::money("2.50");
    // Copied after D400's new average is set, so that the sums below use the same price as the
    // printed lists.
    std::map<std::string, products::ProductRecord> products;
    for (const auto& [code, product] : reg.byCode) products[code] = *product;
    for (const Case& c : std::vector<Case>{
             {14, {"A100", "C300", "C301", "D400", "F600", "G/700"}, false, true},
             {100, {"A100", "C300", "C301", "D400", "F600", "G/700"}, true, true},
             {21, {"A100", "D400"}, false, false},
             {22, {"A100", "D400"}, false, true},
         }) {
        Currency value;
        Currency quantity;
        for (const std::string& code : c.codes) {
            const products::ProductRecord& p = products[code];
            // For list 22 this gives 3 x 2.00 + -4 x 2.50 = -4.00. At D400's former average of
            // 1.50 the two would cancel out.
            value += platform::times(p.stockQuantity, c.salesPrice ? p.salesPrice : p.averagePrice);
            quantity += p.stockQuantity;
        }
        const std::vector<std::string> body = reg.body(c.number);
        ASSERT_EQ(ProductListRegister::listedCodes(body), c.codes) << c.number;
        // The index just past the product lines. One line follows them, then the rule, the total
        // and the closing rule: with six products these are at 7, 8 and 9, hence at least end + 4
        // lines.
        const std::size_t end = c.codes.size();
        ASSERT_GE(body.size(), end + 4) << c.number;
        EXPECT_EQ(body[end + 1], std::string(98, '-'));
        const std::string& total = body[end + 2];
        if (c.quantityLine) {
            // The label fills 48 columns only if Ä takes one byte: 8 + 40. Quantity, unit, average
            // and value then start at columns 48, 66, 73 and 85.
            EXPECT_EQ(total.substr(0, 48), "YHTEENSÄ"_w + std::string(40, ' ')) << c.number;
            EXPECT_EQ(Currency::parse(total.substr(48, 18)), quantity) << c.number;
            EXPECT_EQ(total.substr(66, 7), "    YKS");
            // The average is the summed value divided by the summed quantity, not a mean of the
            // unit prices: -4.00 / -1 = 4.00 in list 22.
            EXPECT_EQ(Currency::parse(total.substr(73, 12)),
                      platform::quotientShown(value, quantity, 2))
                << c.number;
            EXPECT_EQ(Currency::parse(total.substr(85)), value.rounded(2)) << c.number;
        } else {
            EXPECT_EQ(platform::trimLeft(total), core::formatTwoDecimals(value)) << c.number;
        }
        EXPECT_EQ(body[end + 3], std::string(98, '=')) << c.number;
    }
}

TEST_F(ProductListRules, StocksSummingToZeroShowAQuantityOfZeroAndAnAverageOfZero) {
    // F600's stock goes from 5 to -4, which brings the sum of all listed stocks to 0. The value
    // doesn't cancel with it, since each stock has its own price.
    reg.byCode["F600"]->stockQuantity = testing_support::money("-4");
    const std::vector<std::string> body = reg.body(14);
    ASSERT_EQ(body.size(), 10u);
    // There is no quantity to divide by, so the average prints as 0.00, while the value of 5.03
    // still stands.
    EXPECT_EQ(body[8], "YHTEENSÄ"_w + std::string(57, ' ') + "0    YKS" +
                           core::alignRight("0.00", 12) + core::alignRight("5.03", 13));
}

TEST_F(ProductListRules, ACancelledRunStopsWithoutItsEnd) {
    // The callback runs while the list is being made and requests the cancel once the progress bar
    // reaches 40, so the run is stopped midway and not before its start.
    testing_support::watchProgress(reg.t, [&] {
        if (reportWindow(*reg.t).PB.value() >= 40) reg.t->reportEngine.reportCancelled = -1;
    });
    const std::vector<std::string> body = reg.body(14);
    EXPECT_TRUE(reg.t->reportEngine.run.cancelled);
    // The rule comes before the total in a finished list, so its absence shows that the run never
    // got to its closing lines.
    for (const std::string& line : body) EXPECT_NE(line, std::string(98, '-'));
}

}  // namespace
}  // namespace reports::engine
