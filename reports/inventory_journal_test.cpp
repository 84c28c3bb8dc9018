/*
 * Checks the bodies of reports 4 and 126, which list inventory counts, row by row. The tests put
 * products and journal lines into the inherited fixture, call run with a report number, and
 * compare the returned rows, either whole against countRows and inventoryClosing or by the
 * vouchers and codes cut out of them. Products, counts and registry settings have to be in place
 * before run. Expected amounts are written by hand or summed from the journal, not taken from the
 * report.
 */
#include "reports/engine/inventory_journal.h"

#include <gtest/gtest.h>

#include <set>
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
using testing_support::kListingTukku;
using testing_support::kListingVarasto;

using platform::Currency;
using testing_support::money;
using testing_support::padded;
using testing_support::rightIn;

const std::string kInventoryFlags = "00000010";

// The figures are printed text, so a wrong number of decimals fails too. The braces in the tests
// fill them by position: stock, price and value before, the same three after, then the difference.
struct CountFigures {
    const char* stockBefore;
    const char* priceBefore;
    const char* valueBefore;
    const char* counted;
    const char* priceAfter;
    const char* valueAfter;
    const char* difference;
};

// The product row has 13 + 1 + 25 = 39 characters before its figures and the count row 14 + 1 + 6
// + 19 = 40. Field widths of 14 and 13 therefore both end at 53, which sets the stock before right
// above the counted stock; prices end at 68 and values at 82 in both rows.
std::vector<std::string> countRows(const std::string& code, const std::string& name,
                                   const std::string& voucher, const CountFigures& f) {
    return {padded(padded(code, 13) + " " + padded(name, 25) + rightIn(f.stockBefore, 14) +
                       rightIn(f.priceBefore, 15) + rightIn(f.valueBefore, 14),
                   98),
            std::string(14, ' ') + "I" + voucher + " ABC 07.03.23 06:00" + rightIn(f.counted, 13) +
                rightIn(f.priceAfter, 15) + rightIn(f.valueAfter, 14) + rightIn(f.difference, 16),
            kListingBlank};
}

// The total begins at offset 84, and the test of the total cuts it out there, so the two must
// change together.
std::vector<std::string> inventoryClosing(int count, const std::string& total) {
    return {kListingRule,
            padded(padded("INVENTOINTITAPAHTUMIA " + std::to_string(count) + " KPL", 67) +
                       "INVENTOINTIEROT",
                   84) +
                rightIn(total, 14),
            kListingDoubleRule};
}

class InventoryJournalTest : public JournalListingTest {
  protected:
    // Counts of VASARA (3 to 5, its price 4.00 to 4.50), of SAHA (unchanged at 2) and of a
    // product gone from the register.
    void writeCounts() {
        product("100", "VASARA", "10.00").supplierKeyRecord = kListingTukku;
        product("200", "SAHA", "5.00").supplierKeyRecord = kListingVarasto;
        // Valued at the counts' own prices, the differences are 5 x 4.50 - 3 x 4.00 = 10.50, then
        // 0.00, then 1 x 3.00 = 3.00, which make the 13.50 expected of report 4.
        count("000060", "100", "5", "4.50", "3", "4.00");
        count("000061", "200", "2", "1.00", "2", "1.00");
        count("000062", "999", "1", "3.00", "0", "0");
    }

    void count(const std::string& voucher, const std::string& code, const char* counted,
               const char* priceAfter, const char* stockBefore, const char* priceBefore) {
        // A quarter of a day past kListingDay is the 06:00 that countRows prints.
        core::LogRecord& r = line('I', code, kListingDay + 0.25);
        r.voucherNumber = voucher;
        // Every count names TUKKU, though SAHA comes from VARASTO. The supplier limit test needs
        // this mismatch to tell the line's own key from the product's supplier.
        r.keyRecordNumber = kListingTukku;
        r.amount3 = money(counted);
        r.amount2 = money(priceAfter);
        r.amount4 = money(stockBefore);
        r.amount5 = money(priceBefore);
        r.amount1 = platform::times(r.amount3, r.amount2) - platform::times(r.amount4, r.amount5);
    }

    static std::vector<std::string> joined(const std::vector<std::vector<std::string>>& parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

// Golden lines of both reports: 126 values the stock before and after and the difference at
// today's sales price, so an unchanged count shows 0.00.
TEST_F(InventoryJournalTest, EachCountWithItsValuesBeforeAndAfter) {
    writeCounts();
    EXPECT_EQ(
        run(4, kInventoryFlags),
        joined(
            {countRows("100", "VASARA", "000060",
                       {"3", "4.00", "12.00", "5", "4.50", "22.50", "10.50"}),
             countRows("200", "SAHA", "000061", {"2", "1.00", "2.00", "2", "1.00", "2.00", "0.00"}),
             countRows("999", "", "000062", {"0", "0.00", "0.00", "1", "3.00", "3.00", "3.00"}),
             inventoryClosing(3, "13.50")}));
    // Code 999 has no product: report 4 still lists the count, with an empty name, and names the
    // code in one box.
    EXPECT_EQ(boxPrompts(), std::vector<std::string>{padded("999", 13)});
    // VASARA at 10.00 gives 5 x 10.00 - 3 x 10.00 = 20.00. The count of 999 has no product to take
    // a price from, so its values are 0.00 although a price of 3.00 was journalled.
    EXPECT_EQ(
        run(126, kInventoryFlags),
        joined({countRows("100", "VASARA", "000060",
                          {"3", "10.00", "30.00", "5", "10.00", "50.00", "20.00"}),
                countRows("200", "SAHA", "000061",
                          {"2", "5.00", "10.00", "2", "5.00", "10.00", "0.00"}),
                countRows("999", "", "000062", {"0", "0.00", "0.00", "1", "0.00", "0.00", "0.00"}),
                inventoryClosing(3, "20.00")}));
}

// The total of report 4 is the sum of the value differences the journal holds.
TEST_F(InventoryJournalTest, TheTotalIsTheSumOfTheValueDifferences) {
    writeCounts();
    Currency differences;
    for (const core::LogRecord& r : journal) differences += r.amount1;
    const std::vector<std::string> text = run(4, kInventoryFlags);
    // The total is on the last row but one; a shorter text would make size() - 2 wrap round.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[text.size() - 2].substr(84), rightIn(core::formatTwoDecimals(differences), 14));
}

// "RapoInve" keeps the counts that matched the stock ("H") or those that changed it ("M"),
// compared exactly; the closing count is every selected count.
TEST_F(InventoryJournalTest, TheRowFilterKeepsMatchingOrChangedCounts) {
    writeCounts();
    struct Case {
        const char* setting;
        std::vector<std::string> vouchers;
        const char* total;
    };
    // A lower-case "h" and an empty setting filter nothing. The total follows the rows shown: "M"
    // gives 10.50 + 3.00 = 13.50 and "H" gives 0.00.
    for (const Case& c : {Case{"H", {"000061"}, "0.00"}, Case{"M", {"000060", "000062"}, "13.50"},
                          Case{"h", {"000060", "000061", "000062"}, "13.50"},
                          Case{"", {"000060", "000061", "000062"}, "13.50"}}) {
        SCOPED_TRACE(c.setting);
        t->registry.set("Asiakas", "RapoInve", c.setting);
        const std::vector<std::string> text = run(4, kInventoryFlags);
        std::vector<std::string> vouchers;
        for (const std::string& row : text) {
            // The "I" stands at offset 14, so the six characters of the voucher follow from 15.
            if (row.starts_with(std::string(14, ' ') + "I")) vouchers.push_back(row.substr(15, 6));
        }
        EXPECT_EQ(vouchers, c.vouchers);
        const auto closing = inventoryClosing(3, c.total);
        EXPECT_EQ(std::vector<std::string>(text.end() - 3, text.end()), closing);
    }
}

// The supplier limits test each count on its product's own supplier, whatever key the engine
// read last.
TEST_F(InventoryJournalTest, TheSupplierLimitsTestTheProductsOwnSupplier) {
    writeCounts();
    struct Case {
        int box;
        std::set<std::string> chosen;
        std::vector<std::string> codes;
    };
    // The selection keeps every count (their records name TUKKU); the body drops those whose
    // product another supplier delivers, or none.
    for (const Case& c :
         {Case{2, {"H000002"}, {"100"}}, Case{2, {"H000002", "H000003"}, {"100", "200"}},
          Case{8, {"G000004"}, {"100"}}}) {
        SCOPED_TRACE(c.codes.size());
        const std::vector<std::string> text = run(4, kInventoryFlags, {c.box}, c.chosen);
        std::vector<std::string> codes;
        // The code is on the row above the one marked "I", so each row is judged by its successor
        // and the last is not tried.
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i + 1].starts_with(std::string(14, ' ') + "I"))
                codes.push_back(platform::trim(text[i].substr(0, 13)));
        }
        // Code 999 stays out even with both suppliers chosen.
        EXPECT_EQ(codes, c.codes);
    }
}

// The only journal line is of kind M, which neither report takes as a count. Both still write
// their three closing rows instead of an empty body.
TEST_F(InventoryJournalTest, AnEmptySelectionClosesWithZero) {
    product("100", "VASARA", "10.00");
    line('M', "100", kListingDay);
    for (const int16_t number : {4, 126}) {
        EXPECT_EQ(run(number, kInventoryFlags), inventoryClosing(0, "0.00")) << number;
    }
}

}  // namespace
}  // namespace reports::engine
