// The order base reports over a DALMO.tmp written record by record, as the order base leaves it.

#include "reports/engine/order_base_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "sale/sale_line_record.h"
#include "tests/support/journal_report.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/sale_lines.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::money;
using testing_support::rightIn;

// Key record numbers of the fixture.
enum : int32_t { kBaseCustomerHeader = 1, kBaseSupplierHeader, kBaseShop, kBaseTukku, kBaseGroup };

// Report lines here are 98 columns wide, and the blank line is 98 spaces, not an empty string.
const std::string kBaseRule(98, '-');
const std::string kBaseDoubleRule(98, '=');
const std::string kBaseBlank(98, ' ');
// The shop and the wholesaler as their lines show them: the first 13 and characters 16-40 of
// the party columns.
const std::string kShopParty = "000042        KAUPPA \xA0" + std::string(17, ' ');
// The three party texts fill 39 columns each, 14 for the code part and 25 for the name part, so
// the helpers below can append their columns directly.
const std::string kTukkuParty = "000077        TUKKU TUKKU OY\xA0" + std::string(10, ' ');
const std::string kBaseNoParty = "...           " + std::string(15, '.') + std::string(10, ' ');

// Writes registers and an order base to a temporary till, runs a report over them and compares the
// printed lines. Most tests write DALMO.tmp themselves through run(), which leaves out the
// gathering, limits and sorting; the last one goes through the report window instead.
class OrderBaseReportTest : public ::testing::Test {
  protected:
    // The keys must be added in the order of the enum above, because lines and products refer to
    // them by record number: the shop is the third key and so has number 3.
    OrderBaseReportTest() {
        data.key("A*");
        data.key("H*");
        data.key("A000042 KAUPPA");
        data.key("H000077 TUKKU", "TUKKU OY\r\nKATU 1");
        data.key("RA");
        product("4711", "KAHVI", "6.00", "5", 2);
        // The negative stock shows up in the supplier's group line, where 5 and -1 add up to 4.
        product("4712", "TEE", "1.00", "-1", 0);
    }

    void product(const char* code, const char* name, const char* average, const char* stock,
                 int32_t alert) {
        products::ProductRecord& p = data.product(code, name);
        p.averagePrice = money(average);
        p.stockQuantity = money(stock);
        p.alertLimit = alert;
        p.supplierKeyRecord = kBaseTukku;
        p.groupKeyRecord = kBaseGroup;
    }

    // The total is given apart from quantity and price, since an order's total is without VAT
    // while its price includes it. For the order book reports the text is the order id.
    static sale::SaleLineRecord line(const char* code, const char* text, const char* quantity,
                                     const char* price, const char* total, int32_t party) {
        sale::SaleLineRecord r = testing_support::goodsLine(code, text, quantity, price);
        r.lineTotal = money(total);
        r.benefitKeyRecord = party;
        return r;
    }

    // The body of report `number` over these order base lines; with a search text, the row
    // conditions are ticked.
    std::vector<std::string> run(int16_t number, const std::vector<sale::SaleLineRecord>& lines,
                                 const std::string& search = "") {
        // The registers and the base must be on disk before the report runs, as it reads both from
        // there.
        data.write(t.folder->path());
        std::string bytes;
        for (const auto& r : lines) bytes += testing_support::bytesOf(r);
        testing_support::writeBytes(t->workFolder + "DALMO.tmp", bytes);
        t->reportEngine.limitBoxStates = {};
        // Cell 9 switches the row conditions on; the search text alone is not meant to hide lines
        // in a run without them.
        t->reportEngine.limitBoxStates[9] = search.empty() ? 0 : 1;
        t->reportEngine.run.rowSearchText = search;
        t->reportEngine.run.doubleRuleLine = kBaseDoubleRule;
        return report.runOnSelection(number, {});
    }

    // A report that printed lines deletes its base, so the tests use this to tell a finished run
    // from one that found nothing.
    bool baseKept() const { return platform::fileExists(t->workFolder + "DALMO.tmp"); }

    testing_support::JournalReport report;
    // A reference into report, so report has to stay declared above it.
    testing_support::TestTill& t = report.t;
    testing_support::RegisterDataSet data;
};

std::string documentDetail(const std::string& party, const std::string& text, const char* quantity,
                           const char* price, const char* total, const char* margin,
                           const char* percent) {
    // The widths 39 + 1 + 11 + 9 + 10 + 11 + 10 + 7 make 98. A text of 11 characters, such as
    // ENSIMMAINEN, just fills its column.
    return party + " " + testing_support::padded(text, 11) + rightIn(quantity, 9) +
           rightIn(price, 10) + rightIn(total, 11) + rightIn(margin, 10) + rightIn(percent, 7);
}

std::string documentGroup(const std::string& code, const std::string& name, const char* quantity,
                          const char* average, const char* total, const char* margin,
                          const char* percent) {
    // Code, name and quantity take 14 + 25 + 21 = 60 columns, as many as a detail line uses up to
    // its quantity, so the figures of both lines stand under each other.
    return testing_support::padded(code, 14) + testing_support::padded(name, 25) +
           rightIn(quantity, 21) + rightIn(average, 10) + rightIn(total, 11) + rightIn(margin, 10) +
           rightIn(percent, 7);
}

TEST_F(OrderBaseReportTest, OrdersByProductWithMarginsGroupLinesAndTheTotal) {
    // 10 at 12.40 are 100.00 without VAT; the average purchase price 6.00 leaves 40.
    const std::vector<sale::SaleLineRecord> lines = {
        line("4711", "TOINEN", "10", "12.40", "100.00", kBaseShop),
        line("4711", "ENSIMMAINEN", "5", "12.40", "50.00", kBaseShop),
        line("4712", "KOLMAS", "2", "0", "0", 0),
    };
    // The margin is the total less quantity times average purchase price: 50 - 5 x 6.00 = 20, and
    // for TEE 0 - 2 x 1.00 = -2. A total of 0 gives no percentage and prints @.@. The closing
    // average weighs price by quantity, 186.00 / 17 = 10.94, and the closing percentage is 58 /
    // 150 = 38.7. TOINEN stays before ENSIMMAINEN because the report keeps the order of the base.
    const std::vector<std::string> text = run(77, lines);
    const std::vector<std::string> expected = {
        documentDetail(kShopParty, "TOINEN", "10", "12.40", "100", "40", "40.0"),
        documentDetail(kShopParty, "ENSIMMAINEN", "5", "12.40", "50", "20", "40.0"),
        kBaseRule,
        documentGroup("4711", "KAHVI", "15", "12.40", "150", "60", "40.0"),
        kBaseBlank,
        documentDetail(kBaseNoParty, "KOLMAS", "2", "0.00", "0", "-2", "@.@"),
        kBaseRule,
        documentGroup("4712", "TEE", "2", "0.00", "0", "-2", "@.@"),
        kBaseBlank,
        kBaseDoubleRule,
        "TILAUSKANTA YHTEENSÄ "_w + rightIn("17", 39) + rightIn("10.94", 10) + rightIn("150", 11) +
            rightIn("58", 10) + rightIn("38.7", 7),
        kBaseDoubleRule,
    };
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(baseKept());

    // The total against the fixture's own sums: quantities, line totals, margins.
    Currency quantity, total, margin;
    // Summed from the lines themselves, so a mistake shared by the printed groups and the printed
    // total would still show.
    for (const auto& r : lines) {
        quantity += r.quantity;
        total += r.lineTotal;
        margin += r.lineTotal - platform::times(r.quantity, r.itemCode.trimmed() == "4711"
                                                                ? money("6.00")
                                                                : money("1.00"));
    }
    // Guards the index below: the total is the last line but one, above the closing double rule.
    ASSERT_EQ(text.size(), expected.size());
    const std::string& totalLine = text[text.size() - 2];
    EXPECT_EQ(Currency::parse(totalLine.substr(22, 38)), quantity);
    EXPECT_EQ(Currency::parse(totalLine.substr(71, 11)), total);
    EXPECT_EQ(Currency::parse(totalLine.substr(82, 10)), margin);
}

// A line the row conditions hide adds nothing: the group's line sums its printed lines, and a
// group whose lines are all hidden writes neither rule nor group line.
TEST_F(OrderBaseReportTest, HiddenLinesStayOutOfTheGroupAndTheTotal) {
    const std::vector<std::string> text =
        run(91,
            {line("4711", "TOINEN", "10", "12.40", "100.00", kBaseShop),
             line("4711", "ENSIMM", "5", "12.40", "50.00", kBaseShop),
             line("4712", "KOLMAS", "2", "3.00", "6.00", 0)},
            "TOINEN");
    // The base holds 17 pieces for 156.00, but the total shows 10 for 100, the one line whose text
    // matches the search.
    const std::vector<std::string> expected = {
        documentDetail(kShopParty, "TOINEN", "10", "12.40", "100", "40", "40.0"),
        kBaseRule,
        documentGroup("4711", "KAHVI", "10", "12.40", "100", "40", "40.0"),
        kBaseBlank,
        kBaseDoubleRule,
        "TILAUSKANTA YHTEENSÄ "_w + rightIn("10", 39) + rightIn("12.40", 10) + rightIn("100", 11) +
            rightIn("40", 10) + rightIn("40.0", 7),
        kBaseDoubleRule,
    };
    EXPECT_EQ(text, expected);
}

// A code the item index lacks shows itself with dots and no average: never the product before.
TEST_F(OrderBaseReportTest, AnUnknownProductShowsDotsAndNoAverage) {
    const std::vector<std::string> text =
        run(77, {line("4711", "A", "1", "10.00", "10.00", kBaseShop),
                 line("ZZ-9", "B", "2", "5.00", "8.00", kBaseShop)});
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text[4], documentDetail(kShopParty, "B", "2", "5.00", "8", "8", "100.0"));
    EXPECT_EQ(text[6], documentGroup("ZZ-9", std::string(25, '.'), "2", "5.00", "8", "8", "100.0"));
}

TEST_F(OrderBaseReportTest, OrderBooksBySupplierAndLineByLine) {
    // The line totals are 0, as these reports work out the value from quantity times price.
    const std::vector<sale::SaleLineRecord> lines = {
        line("4711", "0915", "3", "2.00", "0", kBaseTukku),
        line("4712", "0916A", "1", "4.50", "0", kBaseTukku),
        line("ZZ-9", "0917", "2", "1.00", "0", 0),
    };
    // Widths 14 + 26 + 13 + 8 + 8 + 8 + 10 + 11 make the same 98 columns.
    const auto bookDetail = [](const std::string& code, const std::string& name, const char* id,
                               const char* alert, const char* stock, const char* quantity,
                               const char* price, const char* value) {
        return testing_support::padded(code, 14) + testing_support::padded(name, 26) +
               testing_support::padded(id, 13) + rightIn(alert, 8) + rightIn(stock, 8) +
               rightIn(quantity, 8) + rightIn(price, 10) + rightIn(value, 11);
    };
    // The supplier's group adds up alert limits, stocks, quantities and values, and its average is
    // value over quantity: 10.50 / 4 = 2.625, printed as 2.63. The closing line does the same over
    // both groups, 12.50 / 6 = 2.08. The unknown product counts with alert limit and stock 0.
    const std::vector<std::string> bySupplier = run(89, lines);
    const std::vector<std::string> expected = {
        bookDetail("4711", "KAHVI", "0915", "2", "5", "3", "2.00", "6.00"),
        bookDetail("4712", "TEE", "0916A", "0", "-1", "1", "4.50", "4.50"),
        kBaseRule,
        kTukkuParty + std::string(14, ' ') + rightIn("2", 8) + rightIn("4", 8) + rightIn("4", 8) +
            rightIn("2.63", 10) + rightIn("10.50", 11),
        kBaseBlank,
        bookDetail("ZZ-9", std::string(25, '.'), "0917", "0", "0", "2", "1.00", "2.00"),
        kBaseRule,
        kBaseNoParty + std::string(14, ' ') + rightIn("0", 8) + rightIn("0", 8) + rightIn("2", 8) +
            rightIn("1.00", 10) + rightIn("2.00", 11),
        kBaseBlank,
        kBaseDoubleRule,
        "TILAUSKANTA YHTEENSÄ "_w + std::string(32, ' ') + rightIn("2", 8) + rightIn("4", 8) +
            rightIn("6", 8) + rightIn("2.08", 10) + rightIn("12.50", 11),
        kBaseDoubleRule,
    };
    EXPECT_EQ(bySupplier, expected);
    // The value total against the fixture's own sum of quantity x price.
    Currency value;
    for (const auto& r : lines) value += platform::times(r.quantity, r.unitPrice);
    // The value column starts at 87: the label's 21 columns, 32 blanks, three columns of 8 and one
    // of 10.
    EXPECT_EQ(Currency::parse(bySupplier[bySupplier.size() - 2].substr(87)), value);

    // 90: the group's code in two columns and the supplier's first address line; no groups.
    const std::vector<std::string> byLine = run(90, lines);
    // Three detail lines come first, then the blank line at 3 and the total at 5; group lines
    // would raise the count.
    ASSERT_EQ(byLine.size(), 7u);
    EXPECT_EQ(byLine[0], testing_support::padded("4711", 14) +
                             testing_support::padded("KAHVI", 26) +
                             "A  TUKKU OY              0915" + rightIn("3", 8) +
                             rightIn("2.00", 10) + rightIn("6.00", 11));
    // A line with neither a known product nor a supplier leaves the group and supplier columns
    // blank here, where report 89 prints dots for the party.
    EXPECT_EQ(byLine[2].substr(40, 29), std::string(25, ' ') + "0917");
    EXPECT_EQ(byLine[3], kBaseBlank);
    // This report totals the value alone, so the columns before it stay blank.
    EXPECT_EQ(byLine[5], "TILAUSKANTA YHTEENSÄ "_w + std::string(66, ' ') + rightIn("12.50", 11));
}

// A price of 0 makes the value 0, and the total line is then left out: the blank line is followed
// directly by the last double rule.
TEST_F(OrderBaseReportTest, WithoutValueOnlyTheClosingRuleAndWithoutLinesNothing) {
    for (const int16_t number : {89, 90}) {
        SCOPED_TRACE(number);
        const std::vector<std::string> text =
            run(number, {line("4711", "0915", "3", "0", "0", kBaseTukku)});
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text[text.size() - 2], kBaseBlank);
        EXPECT_EQ(text.back(), kBaseDoubleRule);
        EXPECT_FALSE(baseKept());
    }
    // An empty base prints nothing at all, and its file stays in the work folder, unlike after the
    // runs above.
    EXPECT_TRUE(run(77, {}).empty());
    EXPECT_TRUE(baseKept());
}

// From the report window: the stored order in the data folder becomes its line, and the order
// base is gone after the report.
TEST_F(OrderBaseReportTest, TheReportWindowBuildsTheBaseFromTheStoredOrders) {
    data.write(t.folder->path());
    // The header's @AS value 000003 is the shop's key record number, so this file depends on the
    // key order in the constructor. The item line's 124.00 at 24 % VAT becomes the 100 expected
    // below.
    testing_support::writeBytes(t->dataFolder + "1.0BT",
                                testing_support::padded("00004209.12.2025TILAUS", 53) +
                                    "TOINEN @MY = ABC @AS = 000003\r\n" +
                                    testing_support::storedRowLine(testing_support::StoredRow{
                                        "4711", "KAHVI", "10", "12.40", "", "124.00", "24"}) +
                                    "\r\n");
    // The period given here does not pick the orders, since stored documents are read without a
    // week range.
    const std::vector<std::string> text =
        report.run(77, testing_support::kSaleLineFlags, 45'000, 45'001);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[0], documentDetail(kShopParty, "TOINEN", "10", "12.40", "100", "40", "40.0"));
    EXPECT_FALSE(baseKept());
}

}  // namespace
}  // namespace reports::engine
