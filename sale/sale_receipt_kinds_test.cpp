/*
 * Checks two texts printed for a sale: the voucher number line, which is added to the list
 * myylistc, and the subtotal, which is drawn into the receipt picture myykuitti. The first depends
 * on the stored voucher series and the transaction time, the second on row 0 of the sale lines and
 * the currency name of the control record. Both tests also check what must stay untouched: the
 * stored series, earlier list items, and the receipt rows outside the block drawn.
 */
#include "devices/sale_receipt_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_series.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/product_data_set.h"
#include "tests/support/till_fixture.h"

namespace devices {
namespace {

using namespace platform::literals;
using platform::Currency;

class SaleReceiptKinds : public testing::Test {
  protected:
    sale::SaleWindow& w() { return sale::saleWindow(*t); }
    // loadControlRecord hands out the till's own record by reference, so the change is made in
    // place and storeControlRecord writes it. Load, change and store stay inside one write bracket
    // that ends with the commit.
    void setVoucherSeries(int32_t value) {
        core::WriteModeScope bracket(*t);
        core::loadControlRecord(*t).voucherSeries = value;
        core::storeControlRecord(*t);
        bracket.commit();
    }
    int32_t storedVoucherSeries() { return core::loadControlRecord(*t).voucherSeries; }

    // Declared before data, which is built from it and must be destroyed first.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

TEST_F(SaleReceiptKinds, TheVoucherNumberLineReadsTheNextNumberWithoutTakingIt) {
    w().myylistc.addItem("KORTTIOSA");
    struct Case {
        int32_t series;
        const char* line;
    };
    // The line shows the series plus one in six digits: 122 gives 000123. After 999999 the number
    // starts again from 000001, so 0 is never shown.
    for (const Case& c : {Case{122, " Tositeno 01-000123 05.03.10 14:07:55"},
                          Case{999998, " Tositeno 01-999999 05.03.10 14:07:55"},
                          Case{999999, " Tositeno 01-000001 05.03.10 14:07:55"}}) {
        setVoucherSeries(c.series);
        t->transactionTime = platform::dayNumber(2010, 3, 5) + platform::timeFraction(14, 7, 55);
        composeVoucherNumberLine(*t);
        ASSERT_EQ(w().myylistc.listCount(), 2) << c.series;
        EXPECT_EQ(w().myylistc.list(0), "KORTTIOSA");
        EXPECT_EQ(w().myylistc.list(1), c.line);
        EXPECT_EQ(w().myylistc.list(1).size(), 37u);
        // Showing the number must not use it up; otherwise each composed line would leave a gap in
        // the series.
        EXPECT_EQ(storedVoucherSeries(), c.series);
        // Takes the composed line away so that the next case again finds one item and expects two.
        w().myylistc.removeItem(1);
    }
}

TEST_F(SaleReceiptKinds, TheSubtotalOverwritesWhatStoodBelowAndLeavesThePositionAboveIt) {
    ui::PictureBox& picture = w().myykuitti;
    const std::string blank(38, ' ');
    struct Case {
        const char* total;
        const char* line;
    };
    for (const Case& c : {Case{"12.30", " Välisumma           euro       12.30 "},
                          Case{"0", " Välisumma           euro        0.00 "},
                          Case{"-1234.5", " Välisumma           euro    -1234.50 "}}) {
        picture.cls();
        // Nine old rows with the position set on the third: the block covers rows 2 to 7, and rows
        // 0, 1 and 8 show that nothing else is overwritten.
        for (int row = 0; row < 9; ++row) picture.print("VANHA RIVI " + std::to_string(row));
        picture.setCurrentY(2 * picture.textHeight());
        t->sale.saleLines[0].lineTotal = *Currency::parse(c.total);
        composeSubtotalText(*t);
        const std::vector<std::string> expected = {"VANHA RIVI 0",
                                                   "VANHA RIVI 1",
                                                   " ------------------------------------ ",
                                                   platform::w(c.line),
                                                   blank,
                                                   blank,
                                                   blank,
                                                   blank,
                                                   "VANHA RIVI 8"};
        EXPECT_EQ(picture.lines(), expected) << c.total;
        // The conversion gives one byte per character, so the ä counts once and the length equals
        // the 38 columns of a row.
        EXPECT_EQ(expected[3].size(), 38u);
        // Six lines down and 1620 twips back up: the next print lands on the rule.
        EXPECT_EQ(picture.currentY(), 2 * picture.textHeight());
    }

    // The currency word as the control record spells it, in lower case without its blanks.
    t->controlRecord.currencyName = "MK";
    picture.cls();
    composeSubtotalText(*t);
    EXPECT_EQ(picture.lines().at(1), " Välisumma             mk    -1234.50 "_w);
}

}  // namespace
}  // namespace devices
