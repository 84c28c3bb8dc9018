#include "reports/engine/key_aggregation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/key_aggregation_keys.h"
#include "reports/engine/key_aggregation_lines.h"
#include "reports/row_conditions_dialog.h"
#include "tests/support/journal_report.h"
#include "tests/support/money.h"
#include "tests/support/register_damage.h"
#include "tests/support/register_data_set.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using platform::Currency;
using testing_support::appendBytes;
using testing_support::indexEntryBytes;
using testing_support::money;
using testing_support::rightIn;

const std::string kKeyNoFigure = "   \x01\x01\x01";
// The party columns of key 0: no supplier, or a supplier without a group.
const std::string kKeyEmptyParty =
    core::padRight("...", 15) + core::padRight(std::string(15, '.'), 25);

// The record kinds each report's definition selects: sale lines; sale lines, goods in and
// inventories; sale lines and goods in.
constexpr const char* kSaleKinds = "00000100";
constexpr const char* kMovementKinds = "00010110";
constexpr const char* kSalePurchaseKinds = "00010100";

constexpr double kStockPeriodFirst = 45'000;
constexpr double kStockPeriodLast = 45'009;  // ten days

// Key record numbers of the fixture, in the order the keys are added.
enum : int32_t {
    kKeyCustomerHeader = 1,  // A*
    kKeySupplierHeader,      // H*
    kKeyWholesalers,         // GTUKUT, a supplier group
    kKeyShoes,               // RKENKÄT, a product group
    kKeySummer,              // SKESÄ, a product class
    kKeyTukku,               // HTUKKU, in the wholesalers
    kKeySocks,               // RSUKAT, a product group
    kKeyVanha,               // HVANHA, without a group
};

// Four products whose journal chains cross the period's first and last days:
//   AB-12-3  bought before the period, sold and bought in it; stock 13 at 4.00, price 10.00
//   CD-40    sold on the first day and after the last; stock 2 at 8.00, price 20.00
//   EF       without any journal record; stock 5 at 1.00, price 3.00, no supplier
//   GH-XL    no stock and no alert limit
// and a sale in the period of ZZ-9, which the register lacks.
class KeyAggregationReports : public ::testing::Test {
  protected:
    KeyAggregationReports() {
        data.key("A*");
        data.key("H*");
        data.key("GTUKUT");
        data.key("RKENKAT");
        data.key("SKESA");
        data.key("HTUKKU", "TUKKU OY");
        data.key("RSUKAT");
        data.key("HVANHA", "VANHA OY");
        for (int32_t n = kKeyCustomerHeader; n <= kKeyVanha; ++n)
            data.info(n).groupRecordNumber = 0;
        data.info(kKeyTukku).groupRecordNumber = kKeyWholesalers;

        event('H', "AB-12-3", kStockPeriodFirst - 9.5, "10", "4.00", "0", "0", "0");
        event('M', "CD-40", kStockPeriodFirst + 0.4, "1", "20.00", "20.00", "4", "8.00");
        event('M', "AB-12-3", kStockPeriodFirst + 2.5, "2", "10.00", "10.00", "10", "4.00");
        event('H', "AB-12-3", kStockPeriodFirst + 3.2, "5", "4.00", "0", "8", "4.00");
        event('M', "ZZ-9", kStockPeriodFirst + 3.5, "1", "7.00", "7.00", "0", "0");
        event('M', "CD-40", kStockPeriodLast + 3.5, "1", "20.00", "20.00", "3", "8.00");

        product("AB-12-3", "SAAPAS", kKeyTukku, kKeyShoes, kKeySummer, "10.00", "13", "4.00");
        product("CD-40", "SUKKA", kKeyVanha, kKeySocks, kKeySummer, "20.00", "2", "8.00");
        product("EF", "HATTU", 0, kKeyShoes, 0, "3.00", "5", "1.00");
        product("GH-XL", "PAITA", kKeyTukku, kKeySocks, kKeySummer, "15.00", "0", "6.00");
    }

    // A journal record of the product, chained to its record before; the stock and average price
    // before the event go into amount4 and amount5, as the till writes them.
    void event(char type, const std::string& code, double time, const char* quantity,
               const char* price, const char* listPrice, const char* stockBefore,
               const char* averageBefore) {
        core::LogRecord& r = report.record(core::LogRecordType::SaleLine, time,
                                           "00000" + std::to_string(report.journal.size() + 1));
        r.recordType = std::string(1, type);
        r.keyRecordNumber = kKeyCustomerHeader;
        r.itemCode = code;
        r.amount3 = money(quantity);
        r.amount2 = money(price);
        r.amount1 = money(listPrice);
        r.amount4 = money(stockBefore);
        r.amount5 = money(averageBefore);
        r.productChainLink = lastRecordOf[code];
        lastRecordOf[code] = static_cast<int32_t>(report.journal.size());
    }

    void product(const std::string& code, const std::string& name, int32_t supplier, int32_t group,
                 int32_t productClass, const char* price, const char* stock, const char* average) {
        products::ProductRecord& p = data.product(code, name);
        p.supplierKeyRecord = supplier;
        p.groupKeyRecord = group;
        p.classKeyRecord = productClass;
        p.salesPrice = money(price);
        p.stockQuantity = money(stock);
        p.averagePrice = money(average);
        p.alertLimit = 0;
        p.lastLogRecord = lastRecordOf[code];
    }

    // An empty journal and a register of the two header keys alone.
    void startAfresh() {
        report.journal.clear();
        lastRecordOf.clear();
        data = testing_support::RegisterDataSet{};
        data.key("A*");
        data.key("H*");
    }

    // The body of the report: the text after its six header lines.
    std::vector<std::string> run(int16_t number, const char* kinds, double from = kStockPeriodFirst,
                                 double to = kStockPeriodLast) {
        data.write(report.t.folder->path());
        return report.run(number, kinds, from, to);
    }

    // The rows: the body up to its first blank line.
    static std::vector<std::string> rowsOf(const std::vector<std::string>& text) {
        std::vector<std::string> rows;
        for (const std::string& line : text) {
            if (platform::trim(line).empty()) break;
            rows.push_back(line);
        }
        return rows;
    }

    // The figures of each row after its key columns, by the row's key columns.
    static std::map<std::string, std::string> figuresByKey(const std::vector<std::string>& rows,
                                                           std::size_t keyWidth) {
        std::map<std::string, std::string> figures;
        for (const std::string& row : rows) figures[row.substr(0, keyWidth)] = row.substr(keyWidth);
        return figures;
    }

    // The total line: two lines before the double rule, which ends the body.
    static std::string totalOf(const std::vector<std::string>& text) {
        return text.size() >= 2 ? text[text.size() - 2] : std::string();
    }

    static std::string productColumns(const std::string& code, const std::string& name) {
        return core::padRight(code, 13) + "  " + core::padRight(name, 25);
    }

    testing_support::JournalReport report;
    testing_support::TestTill& t = report.t;
    testing_support::RegisterDataSet data;
    std::map<std::string, int32_t> lastRecordOf;
};

TEST_F(KeyAggregationReports, StockValuesByProductTakeTheMeanOfClosingAndOpeningStock) {
    const std::vector<std::string> text = run(30, kSaleKinds);
    const auto rows = figuresByKey(rowsOf(text), 40);
    ASSERT_EQ(rows.size(), 4u);
    // AB-12-3: closing 13 x 4.00 and opening 10 x 4.00 give a mean of 46; two sales at cost
    // 4.00 of 20.00 net: margin 12, and 46 lasts 46 / (8 / 10) = 57.5 days.
    // CD-40 sold on the first day: no opening part, so half its closing 3 x 8.00 is the mean.
    // EF has no journal record: its stock stands at both ends. ZZ-9, gone from the register,
    // shows its code with dots and only its sale.
    const std::map<std::string, std::string> expected = {
        {productColumns("AB-12-3", "SAAPAS"), rightIn("1", 15) + rightIn("46", 12) +
                                                  rightIn("20", 12) + rightIn("12", 12) + " " +
                                                  rightIn("58", 6)},
        {productColumns("CD-40", "SUKKA"), rightIn("1", 15) + rightIn("12", 12) +
                                               rightIn("20", 12) + rightIn("12", 12) + " " +
                                               rightIn("15", 6)},
        {productColumns("EF", "HATTU"), rightIn("1", 15) + rightIn("5", 12) + rightIn("0", 12) +
                                            rightIn("0", 12) + " " + kKeyNoFigure},
        {productColumns("ZZ-9", std::string(25, '.')), rightIn("0", 15) + rightIn("0", 12) +
                                                           rightIn("7", 12) + rightIn("0", 12) +
                                                           " " + kKeyNoFigure},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(KeyAggregationReports, RowConditionsSearchTheProductsOwnTexts) {
    // The product's name, not the row's text, and only for the numbers below 70.
    core::mainWindow(*t).show();
    reportWindow(*t).show();
    t.app.form<RowConditionsDialog>(*t).kysytxt[24].setText("SAAPAS");
    reportWindow(*t).pvc[9].setValue(1);
    const std::vector<std::string> text = run(30, kSaleKinds);
    const std::vector<std::string> stock = rowsOf(text);
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0].substr(0, 40), productColumns("AB-12-3", "SAAPAS"));
    // The total, after the blank line and the rule, is of the rows written.
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text[3].substr(40, 27), rightIn("1", 15) + rightIn("46", 12));
}

TEST_F(KeyAggregationReports, StockValueTotalsAreTheSumsOfTheFixture) {
    for (const int16_t number : {27, 28, 29, 30}) {
        const std::vector<std::string> text = run(number, kSaleKinds);
        // Products counted at each end: AB twice, CD once, EF twice; mean stock value
        // (92 + 24 + 10) / 2; net sales 20 + 20 + 7; margin 40 - 16; 63 / (16 / 10) days.
        const Currency products = Currency::fromUnits(2 + 1 + 2);
        const Currency mean = scaled(money("52") + money("40") + money("24") + money("10"), 1, 2);
        const Currency net = money("20") + money("20") + money("7");
        const Currency margin = money("40") - money("16");
        EXPECT_EQ(totalOf(text),
                  std::string(40, ' ') +
                      core::formatIntegerOrGroupedAmount(scaled(products, 1, 2), 15) +
                      core::formatIntegerOrGroupedAmount(mean, 12) +
                      core::formatIntegerOrGroupedAmount(net, 12) +
                      core::formatIntegerOrGroupedAmount(margin, 12) + " " + rightIn("39", 6))
            << number;
        EXPECT_EQ(text.back(), std::string(98, '=')) << number;
    }
}

TEST_F(KeyAggregationReports, PartyRowsComeInRecordNumberOrderWithTheEmptyPartyFirst) {
    const std::vector<std::string> rows = rowsOf(run(27, kSaleKinds));
    ASSERT_EQ(rows.size(), 3u);
    // EF has no supplier, and ZZ-9 no product: both under key 0.
    EXPECT_EQ(rows[0].substr(0, 40), kKeyEmptyParty);
    EXPECT_EQ(rows[0].substr(40), rightIn("1", 15) + rightIn("5", 12) + rightIn("7", 12) +
                                      rightIn("0", 12) + " " + kKeyNoFigure);
    EXPECT_NE(rows[1].find("TUKKU"), std::string::npos);
    EXPECT_NE(rows[2].find("VANHA"), std::string::npos);
    // By supplier group: TUKKU's products under its group, VANHA's and the rest under key 0.
    const std::vector<std::string> groups = rowsOf(run(65, kSaleKinds));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].substr(0, 40), kKeyEmptyParty);
    EXPECT_NE(groups[1].find("TUKUT"), std::string::npos);
    // Journal records alone: two lines under key 0 and one under the group.
    EXPECT_EQ(groups[1].substr(40), rightIn("1", 15) + rightIn("2", 12) + rightIn("20", 12) +
                                        rightIn("12", 12) + " " + rightIn("3", 6));
    // The code the register lacks is told once in a run, however many of its lines come.
    int told = 0;
    for (const auto& box : t.boxes.shown()) told += platform::trim(box.prompt) == "ZZ-9" ? 1 : 0;
    EXPECT_EQ(told, 2);  // once in each of the two runs
}

TEST_F(KeyAggregationReports, StockQuantitiesShareTheSalesValue) {
    const std::vector<std::string> text = run(108, kSaleKinds);
    const std::vector<std::string> rows = rowsOf(text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].substr(40), rightIn("5", 10) + rightIn("1", 10) + rightIn("7.00", 10) +
                                      rightIn("0", 10) + rightIn("7.00", 11) + rightIn("14.9", 7));
    EXPECT_EQ(rows[1].substr(40), rightIn("13", 10) + rightIn("2", 10) + rightIn("10.00", 10) +
                                      rightIn("0", 10) + rightIn("20.00", 11) + rightIn("42.6", 7));
    // The total from every addition of the report: stocks 13 + 3 + 5, quantities 2 + 1 + 1.
    EXPECT_EQ(totalOf(text), std::string(40, ' ') + rightIn("21", 10) + rightIn("4", 10) +
                                 rightIn("11.75", 10) + rightIn("0", 10) + rightIn("47.00", 11) +
                                 "  100.0");
}

TEST_F(KeyAggregationReports, ValuedMovementsListEveryProductAtItsSalesPrice) {
    const std::vector<std::string> text = run(120, kMovementKinds);
    const auto rows = figuresByKey(rowsOf(text), 38);
    const auto key = [](const std::string& code, const std::string& name) {
        return productColumns(code, name).substr(0, 38);
    };
    const auto line = [](std::initializer_list<const char*> figures) {
        std::string text;
        for (const char* figure : figures) text += rightIn(figure, 10);
        return text;
    };
    const std::map<std::string, std::string> expected = {
        // Bought 5 and sold 2 at 10.00, closing 13 x 10.00.
        {key("AB-12-3", "SAAPAS"), line({"50", "0", "20", "0", "30", "130"})},
        {key("CD-40", "SUKKA"), line({"0", "0", "20", "0", "-20", "60"})},
        {key("EF", "HATTU"), line({"0", "0", "0", "0", "0", "15"})},
        // No stock, no alert limit, no event: listed all the same.
        {key("GH-XL", "PAITA"), line({"0", "0", "0", "0", "0", "0"})},
        {key("ZZ-9", std::string(25, '.')), line({"0", "0", "7", "-7", "0", "0"})},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(totalOf(text), std::string(38, ' ') + line({"50", "0", "47", "-7", "10", "205"}));
}

// By supplier and by product group the same movements gather under each product's party: a
// code the register lacks under the empty party, its every line alike.
TEST_F(KeyAggregationReports, ValuedMovementsByPartyGatherTheirProducts) {
    const auto line = [](std::initializer_list<const char*> figures) {
        std::string text;
        for (const char* figure : figures) text += rightIn(figure, 10);
        return text;
    };
    struct Case {
        int16_t number;
        std::vector<std::string> names;  // of the rows in key order, "" for the empty party
        std::vector<std::string> figures;
    };
    const std::vector<Case> cases = {
        // EF (no supplier) and ZZ-9; AB-12-3 and GH-XL of TUKKU; CD-40 of VANHA.
        {116,
         {"", "TUKKU", "VANHA"},
         {line({"0", "0", "7", "-7", "0", "15"}), line({"50", "0", "20", "0", "30", "130"}),
          line({"0", "0", "20", "0", "-20", "60"})}},
        // ZZ-9; AB-12-3 and EF in the shoes; CD-40 and GH-XL in the socks.
        {118,
         {"", "KENKAT", "SUKAT"},
         {line({"0", "0", "7", "-7", "0", "0"}), line({"50", "0", "20", "0", "30", "145"}),
          line({"0", "0", "20", "0", "-20", "60"})}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> text = run(c.number, kMovementKinds);
        const std::vector<std::string> rows = rowsOf(text);
        ASSERT_EQ(rows.size(), c.names.size()) << c.number;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string party = rows[i].substr(0, 38);
            if (c.names[i].empty()) {
                EXPECT_EQ(party, kKeyEmptyParty.substr(0, 38)) << c.number;
            } else {
                EXPECT_NE(party.find(c.names[i]), std::string::npos) << c.number << " " << party;
            }
            EXPECT_EQ(rows[i].substr(38), c.figures[i]) << c.number << " " << party;
        }
        EXPECT_EQ(totalOf(text), std::string(38, ' ') + line({"50", "0", "47", "-7", "10", "205"}))
            << c.number;
    }
}

TEST_F(KeyAggregationReports, CodePartsSeparatePurchasesFromSales) {
    const std::vector<std::string> text = run(127, kSalePurchaseKinds);
    const std::vector<std::string> rows = rowsOf(text);
    const auto line = [](const std::string& key, std::initializer_list<const char*> figures) {
        std::string text = core::padRight(key, 40);
        int column = 0;
        for (const char* figure : figures) text += rightIn(figure, column++ == 3 ? 13 : 9);
        return text;
    };
    EXPECT_EQ(rows, (std::vector<std::string>{
                        line("**", {"0", "0", "5", "0", "0", "5"}),
                        line("12-3", {"5", "2", "13", "4", "20", "52"}),
                        line("40", {"0", "1", "3", "0", "20", "24"}),
                        line("9", {"0", "1", "0", "0", "7", "0"}),
                    }));
    EXPECT_EQ(totalOf(text),
              std::string(40, ' ') + line("", {"5", "4", "21", "4", "47", "81"}).substr(40));
}

TEST_F(KeyAggregationReports, EmptyReportsWriteAZeroTotalAndLeaveNoWorkFiles) {
    startAfresh();
    const std::vector<std::string> stock = run(27, kSaleKinds);
    EXPECT_EQ(stock, (std::vector<std::string>{std::string(98, ' '), std::string(98, '-'),
                                               std::string(40, ' ') + rightIn("0", 15) +
                                                   rightIn("0", 12) + rightIn("0", 12) +
                                                   rightIn("0", 12) + " " + kKeyNoFigure,
                                               std::string(98, '=')}));
    const std::vector<std::string> shares = run(110, kSaleKinds);
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_EQ(shares[2].substr(40), rightIn("0", 10) + rightIn("0", 10) + "      @.@@" +
                                        rightIn("0", 10) + rightIn("0.00", 11) + "  100.0");
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMOtuo.tmp"));
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMOtuo.key"));
}

TEST_F(KeyAggregationReports, APeriodEndingBeforeItStartsShowsNoDaysOfStock) {
    const std::vector<std::string> text = run(30, kSaleKinds, kStockPeriodLast, kStockPeriodFirst);
    EXPECT_EQ(totalOf(text).substr(92), kKeyNoFigure);
}

// A damaged register: the index names KK-1's record under XX-1 too, and names under YY-2 a
// record the item file holds only part of. Each code's lines stay on a row of their own: XX-1's
// row shows the product its entry names, valued at that product's price, and YY-2's is a code
// the register lacks. The product pass meets KK-1's record twice and counts its stock twice.
TEST_F(KeyAggregationReports, ValuedMovementsOverADamagedRegisterKeepEachCodesLinesApart) {
    startAfresh();
    event('M', "KK-1", kStockPeriodFirst + 1.5, "1", "20.00", "20.00", "4", "8.00");
    event('M', "XX-1", kStockPeriodFirst + 2.5, "1", "7.00", "7.00", "0", "0");
    event('M', "YY-2", kStockPeriodFirst + 3.5, "1", "7.00", "7.00", "0", "0");
    event('M', "KK-1", kStockPeriodFirst + 4.5, "1", "20.00", "20.00", "3", "8.00");
    product("KK-1", "SUKKA", 0, 0, 0, "20.00", "2", "8.00");
    data.write(report.t.folder->path());
    const std::string folder = report.t.folder->path() + "/";
    appendBytes(folder + "DALMO.001", indexEntryBytes("XX-1", 1) + indexEntryBytes("YY-2", 2));
    appendBytes(folder + "DALMO.002", std::string(100, 'Z'));

    const std::vector<std::string> text =
        report.run(120, kMovementKinds, kStockPeriodFirst, kStockPeriodLast);
    const auto line = [](const std::string& code, const std::string& name,
                         std::initializer_list<const char*> figures) {
        std::string text = productColumns(code, name).substr(0, 38);
        for (const char* figure : figures) text += rightIn(figure, 10);
        return text;
    };
    EXPECT_EQ(rowsOf(text), (std::vector<std::string>{
                                // Sold 2 at 20.00; stock 2 at 20.00 counted twice.
                                line("KK-1", "SUKKA", {"0", "0", "40", "0", "-40", "80"}),
                                // Sold 1 at 7.00 of a product priced 20.00.
                                line("KK-1", "SUKKA", {"0", "0", "7", "13", "-20", "0"}),
                                line("YY-2", std::string(25, '.'), {"0", "0", "7", "-7", "0", "0"}),
                            }));
    EXPECT_EQ(totalOf(text),
              line("", "", {"0", "0", "54", "6", "-60", "80"}).replace(0, 38, 38, ' '));
}

TEST(KeyAggregationKeys, EachNumberHasItsKeyAndCodesTheirPart) {
    struct Case {
        int16_t number;
        FamilyKeyKind kind;
    };
    for (const Case c : {Case{27, FamilyKeyKind::supplier}, Case{66, FamilyKeyKind::supplierGroup},
                         Case{110, FamilyKeyKind::productGroup},
                         Case{119, FamilyKeyKind::productClass}, Case{120, FamilyKeyKind::product},
                         Case{104, FamilyKeyKind::product}, Case{127, FamilyKeyKind::codePart},
                         Case{93, FamilyKeyKind::sizeOrder}, Case{26, FamilyKeyKind::none}}) {
        EXPECT_EQ(familyKeyKind(c.number), c.kind) << c.number;
    }
    struct Part {
        const char* code;
        const char* key;
    };
    for (const Part c : {Part{"AB-12-3", "12-3"}, Part{"AB", "**"}, Part{"AB-", "**"},
                         Part{"AB-  ", "**"}, Part{"AB- 7 ", "7"}}) {
        EXPECT_EQ(codePartKey(c.code), c.key) << c.code;
    }
}

TEST(KeyAggregationLines, DaysOfStockGuardEveryDivision) {
    struct Case {
        const char* stock;
        const char* cost;
        int32_t days;
        std::string shown;
    };
    for (const Case& c :
         {Case{"1000", "3650", 365, "   100"}, Case{"1000", "0", 365, kKeyNoFigure},
          Case{"1000", "3650", 0, kKeyNoFigure}, Case{"1000", "3650", -4, kKeyNoFigure},
          Case{"-10", "3650", 365, kKeyNoFigure}, Case{"100000", "1", 1, kKeyNoFigure},
          Case{"9999", "1", 1, "  9999"}}) {
        EXPECT_EQ(daysOfStockColumn(money(c.stock), money(c.cost), c.days, kKeyNoFigure), c.shown)
            << c.stock << " " << c.cost << " " << c.days;
    }
}

TEST(KeyAggregationLines, StockValueAndMovementFiguresLaidAfterTheKeyColumns) {
    AggregateRecord row;
    row.rowCount = 6;  // closing and opening stock of three products
    row.quantity = money("1000");
    row.netValue = money("250");
    row.costedNetValue = money("3690");
    row.costValue = money("3650");
    row.listValue = money("4000");
    row.grossValue = money("500");
    const std::string stockValue = rightIn("3", 15) + rightIn("1000", 12) + rightIn("250", 12) +
                                   rightIn("40", 12) + " " + "   100";
    const std::string movement = rightIn("3650", 10) + rightIn("250", 10) + rightIn("3690", 10) +
                                 rightIn("310", 10) + rightIn("-100", 10) + rightIn("500", 10);
    std::string line;
    appendStockValueFigures(line, row, 365, kKeyNoFigure);
    EXPECT_EQ(line, stockValue);
    // Laid after the key columns a row already holds, which stay as they are.
    line = "KEY ";
    appendStockValueFigures(line, row, 365, kKeyNoFigure);
    EXPECT_EQ(line, "KEY " + stockValue);
    line = "KEY ";
    appendValuedMovementFigures(line, row);
    EXPECT_EQ(line, "KEY " + movement);
    // Without a purchase value the days of stock are the placeholder.
    row.costValue = Currency{};
    line = "KEY ";
    appendStockValueFigures(line, row, 365, kKeyNoFigure);
    EXPECT_EQ(line, "KEY " + rightIn("3", 15) + rightIn("1000", 12) + rightIn("250", 12) +
                        rightIn("3690", 12) + " " + kKeyNoFigure);
}

TEST(KeyAggregationLines, PriceRatiosRoundOnceFromTheExactQuotient) {
    AggregateRecord row;
    // A list price of 68.1449 / 3 = 22.714966.. over a purchase price of 1: 22.71, not the 22.72
    // of a list price first held at four decimals.
    row.listValue = money("68.1449");
    row.grossValue = money("60");
    row.quantity = money("3");
    row.costValue = money("1");
    row.costedQuantity = money("1");
    EXPECT_EQ(priceFigures(row, {}, {}, "   @.@"), rightIn("1.00", 12) + rightIn("22.71", 12) +
                                                       rightIn("20.00", 12) + rightIn("22.71", 13) +
                                                       rightIn("20.00", 10));
    // Without a purchase price the ratios are placeholders; the product's own prices stand where
    // nothing was sold.
    EXPECT_EQ(priceFigures(AggregateRecord{}, money("5"), {}, "   @.@"),
              rightIn("0.00", 12) + rightIn("5.00", 12) + rightIn("5.00", 12) + "       " +
                  "   @.@" + "    " + "   @.@");
}

TEST(KeyAggregationLines, AShareWithoutSalesIsAPlaceholder) {
    AggregateRecord row;
    row.extraValue = money("3");
    EXPECT_EQ(stockQuantityFigures(row, {}, false), rightIn("3", 10) + rightIn("0", 10) +
                                                        "      @.@@" + rightIn("0", 10) +
                                                        rightIn("0.00", 11) + "    @.@");
}

}  // namespace
}  // namespace reports::engine
