#include <gtest/gtest.h>

#include <string>

#include "core/field_value.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/purchase_price.h"
#include "tests/support/money.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

using testing_support::money;

// The purchase line of a goods receipt window, its percents shown as the labels' texts.
class PurchaseLineSums : public testing::Test {
  protected:
    GoodsReceiptWindow& w() { return t.app.form<GoodsReceiptWindow>(*t); }
    void percents(const char* purchase, const char* annual, const char* vat) {
        w().showLinePercent(GoodsReceiptWindow::LinePercent::Purchase, purchase);
        w().showLinePercent(GoodsReceiptWindow::LinePercent::Annual, annual);
        w().showLinePercent(GoodsReceiptWindow::LinePercent::Vat, vat);
    }
    std::string osto(int index) { return w().osto[index].text(); }

    testing_support::TestTill t;
};

// Forward from the taxed unit price osto(3) or backward from the net price osto(1): the other
// fields follow.
TEST_F(PurchaseLineSums, ForwardFromTheUnitPriceAndBackwardFromTheNetPrice) {
    enum Way { forward, backward };
    struct Case {
        Way way;
        const char* purchase;
        const char* annual;
        const char* vat;
        const char* quantity;
        // osto(3), osto(6), osto(4), osto(7) with its tag, osto(1), osto(2)
        const char* unitPrice;
        const char* purchaseDiscount;
        const char* annualDiscount;
        const char* vatAmount;
        const char* vatTag;
        const char* net;
        const char* total;
    };
    const Case cases[] = {
        {forward, "0 %", "0 %", "24 %", "3", "12.40", "0.00", "0.00", "2.40", "2.4", "10.00",
         "30.00"},
        {backward, "0 %", "0 %", "24 %", "3", "12.40", "0.00", "0.00", "2.40", "2.4", "10.00",
         "30.00"},
        // Each step reads the shown field before it: 13.05 x 5 % is 0.6525, shown 0.65.
        {forward, "10 %", "5 %", "24 %", "2", "14.50", "1.45", "0.65", "2.40", "2.4", "10.00",
         "20.00"},
        {backward, "10 %", "5 %", "24 %", "2", "14.50", "1.45", "0.65", "2.40", "2.4", "10.00",
         "20.00"},
        // Forward the VAT's tag keeps four decimals; the total takes the net price with all four.
        {forward, "0 %", "0 %", "24 %", "3", "1.01", "0.00", "0.00", "0.20", "0.1955", "0.81",
         "2.43"},
        {forward, "0 %", "0 %", "0 %", "3", "1.0149", "0.00", "0.00", "0.00", "0", "1.01", "3.04"},
        // Backward the tag is the double product (v / 100) x N.
        {backward, "0 %", "0 %", "24 %", "1", "12.41", "0.00", "0.00", "2.40", "2.4024", "10.01",
         "10.01"},
        // A quantity's value is its leading number; a label without " %" reads its number.
        {forward, "0", "0", "24", "5/123", "12.40", "0.00", "0.00", "2.40", "2.4", "10.00",
         "50.00"},
        {backward, "0", "", "24", "5/123", "12.40", "0.00", "0.00", "2.40", "2.4", "10.00",
         "50.00"},
        // A percent is a single: 33.3 is 33.29999..., so 35.15 x 33.3 % is 11.7049.
        {forward, "33.3 %", "0 %", "0 %", "1", "35.15", "11.70", "0.00", "0.00", "0", "23.45",
         "23.45"},
        // A discount of 100 % or more leaves nothing to take it from: it adds nothing.
        {backward, "10 %", "100 %", "24 %", "1", "13.78", "1.38", "0.00", "2.40", "2.4", "10.00",
         "10.00"},
        {backward, "120 %", "2 %", "24 %", "1", "12.65", "0.00", "0.25", "2.40", "2.4", "10.00",
         "10.00"},
        // A damaged product's VAT of -100 % or below gives no VAT, never a division by zero.
        {forward, "0 %", "0 %", "-100 %", "1", "12.40", "0.00", "0.00", "0.00", "0", "12.40",
         "12.40"},
        {forward, "0 %", "0 %", "-250 %", "1", "12.40", "0.00", "0.00", "0.00", "0", "12.40",
         "12.40"},
        {forward, "10 %", "5 %", "24 %", "1", "abc", "0.00", "0.00", "0.00", "0", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        percents(c.purchase, c.annual, c.vat);
        w().osto[0].setText(c.quantity);
        if (c.way == forward) {
            w().osto[3].setText(c.unitPrice);
            w().recalculatePurchaseLine();
        } else {
            w().osto[1].setText(c.net);
            w().laskey();
        }
        const std::string label = std::string(c.way == forward ? "forward " : "backward ") +
                                  c.unitPrice + " " + c.purchase + "/" + c.annual + "/" + c.vat;
        EXPECT_EQ(osto(3), c.unitPrice) << label;
        EXPECT_EQ(osto(6), c.purchaseDiscount) << label;
        EXPECT_EQ(osto(4), c.annualDiscount) << label;
        EXPECT_EQ(osto(7), c.vatAmount) << label;
        EXPECT_EQ(t->goodsin.line.vatPerUnit, core::amountValue(c.vatTag)) << label;
        EXPECT_EQ(osto(1), c.net) << label;
        EXPECT_EQ(osto(2), c.total) << label;
    }
}

TEST_F(PurchaseLineSums, ForwardThenBackwardGivesThePricesBackOrMovesOneByACent) {
    struct Case {
        const char* unitPrice;
        const char* purchase;
        const char* annual;
        const char* net;
        const char* unitPriceBack;
    };
    const Case cases[] = {
        {"14.50", "10 %", "5 %", "10.00", "14.50"},
        {"12.40", "0 %", "0 %", "10.00", "12.40"},
        // The VAT of 1.01 is 0.1955, shown 0.20: the net 0.81 has a VAT of 0.1944, shown 0.19.
        {"1.01", "0 %", "0 %", "0.81", "1.00"},
    };
    for (const Case& c : cases) {
        percents(c.purchase, c.annual, "24 %");
        w().osto[0].setText("1");
        w().osto[3].setText(c.unitPrice);
        w().recalculatePurchaseLine();
        const std::string forward[] = {osto(6), osto(4), osto(7)};
        ASSERT_EQ(osto(1), c.net) << c.unitPrice;
        w().laskey();
        EXPECT_EQ(osto(3), c.unitPriceBack) << c.unitPrice;
        if (std::string(c.unitPrice) == c.unitPriceBack) {
            EXPECT_EQ(osto(6), forward[0]) << c.unitPrice;
            EXPECT_EQ(osto(4), forward[1]) << c.unitPrice;
            EXPECT_EQ(osto(7), forward[2]) << c.unitPrice;
        }
    }
}

TEST_F(PurchaseLineSums, AValueBeyondTheAmountRangeStaysAtItsEnd) {
    percents("10 %", "5 %", "24 %");
    w().osto[0].setText("999999999999999");
    w().osto[3].setText("99999999999999999999999");
    w().recalculatePurchaseLine();
    for (const int field : {6, 4, 7, 1, 2}) {
        EXPECT_GT(money(osto(field).c_str()), money("1000000000000")) << field;
    }
    EXPECT_EQ(osto(2), "922337203685477.58");

    w().osto[1].setText("-99999999999999999999999");
    w().laskey();
    for (const int field : {7, 3, 2}) {
        EXPECT_EQ(osto(field).front(), '-') << field << " " << osto(field);
    }
    // A discount just short of 100 % multiplies the price past the range: it stays at the end.
    percents("99.9999 %", "0 %", "0 %");
    w().osto[1].setText("900000000000000");
    w().laskey();
    EXPECT_EQ(osto(3), "922337203685477.58");
}

TEST(PurchaseDiscountChain, TwoPercentsJoinIntoOne) {
    struct Case {
        const char* typed;
        const char* joined;
    };
    const Case cases[] = {
        {"10+5", "14.5"}, {"10+5+7", "14.5"}, {"60+100", "100"}, {"+5", "5"},          {"5", "5"},
        {"10+", "10"},    {"abc+x", "0"},     {"50+50", "75"},   {"33.3+10", "39.97"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chainedDiscount(c.typed), money(c.joined)) << c.typed;
    }
}

}  // namespace
}  // namespace goodsin
