/*
 * Drives the amount fields of the sale window with typed keys and focus moves, then checks the
 * field texts, the focus and the numbered messages. Most tests loop over a table of cases on one
 * till, so each case first shows a fresh product through show() and takes the earlier message
 * boxes off with newBoxes(). Typing follows the focus, so a test puts the focus in place before it
 * types. Lines entered and settings made by one case stay for the next ones of the same test.
 */
#include "sale/amount_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entry_fields.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/discount_percent.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/sale_line_till.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using platform::Currency;
using products::ProductRecord;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// The sale window with a product shown in the line fields, as the code field leaves it.
class AmountFieldsTest : public testing::Test, protected testing_support::SaleLineTill {
  protected:
    // A product at the price (also its list price) shown as the next line.
    void show(const char* price, int64_t purchaseCents = 0) {
        // Each call makes a new code, 1001 for the first, so a product added by an earlier case of
        // the same test is not found in its place.
        ProductRecord product = sampleProduct(std::to_string(++lastCode), "TUOTE");
        product.salesPrice = *Currency::parse(price);
        // Raw currency counts ten-thousandths, hence cents times 100: 900 cents become 90000,
        // which is 9.00.
        product.averagePrice = Currency::fromRaw(purchaseCents * 100);
        // As the code field leaves the line before it finds the next product.
        core::clearEntryFields(*t);
        // A refused case leaves the focus in its amount field. The fields are emptied before the
        // focus moves away, so the old refused text is gone when that field loses the focus.
        w().Tkoodi0.setFocus();
        data.addAndFind(product);
        products::showFoundItem(*t);
        // Drops the boxes that clearing, moving and showing may have raised, so that a case
        // compares just its own.
        newBoxes();
    }
    std::vector<std::string> message(int n) { return {numberedPrompt(n)}; }

    int lastCode = 1000;
};

TEST_F(AmountFieldsTest, TheQuantityIsEnteredWithinItsLimitOrAtOnce) {
    struct Case {
        const char* quantity;
        int key;
        int shift;
        bool entered;
        const char* focus;
        int refusal;
    };
    // The accepted 9999 and the refused 9999.5 put the limit at 9999, in both directions. Ctrl+B
    // is character 2, as B is the second letter, and like Tab it enters 20000 without the limit
    // check.
    const Case cases[] = {
        {"9999", ui::kKeyReturn, 0, true, "Tkoodi0", 0},
        {"-9999", ui::kKeyDown, 0, true, "Tkoodi0", 0},
        {"9999.5", ui::kKeyReturn, 0, false, "Mkpl", 17},
        {"-10000", ui::kKeyReturn, 0, false, "Mkpl", 17},
        {"20000", ui::kKeyTab, 0, true, "Tkoodi0", 0},
        {"20000", 'B', ui::kCtrlMask, true, "Tkoodi0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " key " + std::to_string(c.key));
        show("1.00");
        ASSERT_EQ(focused(), "Mkpl");
        // The count can stand below 1 while no line is entered. It is then taken as 0, so that the
        // first entered line is expected to bring it to 1.
        const int16_t before = t->sale.saleLineCount < 1 ? 0 : t->sale.saleLineCount;
        type(c.quantity);
        press(c.key, c.shift);
        EXPECT_EQ(t->sale.saleLineCount, before + (c.entered ? 1 : 0));
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(newBoxes(), c.refusal == 0 ? std::vector<std::string>{} : message(c.refusal));
        // A refused quantity stays as typed for the cashier to correct; an entered one has left
        // the field, so its text is not compared.
        if (!c.entered) {
            EXPECT_EQ(w().Mkpl.text(), c.quantity);
        }
    }
}

TEST_F(AmountFieldsTest, TheQuantityIsTypedAndShownPlainly) {
    show("1.00");
    // The comma becomes a point, while x and ? are dropped as they are typed.
    type("-1,5x?");
    EXPECT_EQ(w().Mkpl.text(), "-1.5");
    w().Mkpl.setText("1.23456");
    // Leaving the field rounds to four decimals, so 1.23456 becomes 1.2346.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "Mhinta");
    EXPECT_EQ(w().Mkpl.text(), "1.2346");

    struct Case {
        const char* before;
        const char* after;
    };
    // Gaining the focus empties a zero and strips trailing zeros, so that a new quantity can be
    // typed straight away.
    for (const Case& c : {Case{"0", ""}, Case{"0.000", ""}, Case{"2.50", "2.5"}, Case{"7", "7"}}) {
        w().Mkpl.setText(c.before);
        w().Mkpl.setFocus();
        EXPECT_EQ(w().Mkpl.text(), c.after) << c.before;
        // The focus has to leave again, or the next setFocus would not be a gain of focus.
        w().Mhinta.setFocus();
    }
}

TEST_F(AmountFieldsTest, TheQuantityWarnsOfALowMarginOnGainingTheFocus) {
    t.registry->set("Asiakas", "Katevaroitus", "20");
    show("12.40", 900);
    w().myykuitti.setBackColor(SaleWindow::kLineEntryColour);
    // show() already left the focus on the quantity. It is moved away and the boxes so far are
    // dropped, so the one box counted below comes from the return to the field.
    w().Mhinta.setFocus();
    newBoxes();
    w().Mkpl.setFocus();
    ASSERT_EQ(newBoxes().size(), 1u);
    EXPECT_EQ(t.boxes.shown().back().title, " Katevaroitus ");
}

TEST_F(AmountFieldsTest, TheDiscountPricesTheLineFromTheListPrice) {
    struct Case {
        const char* listPrice;
        const char* discount;
        const char* price;
        const char* discountAfter;
        const char* focus;
        int refusal;
    };
    // 20.00 less 15 is 20.00 x 85 / 100 = 17.00. A typed 0 is emptied like no discount, and the
    // refused 100.5 leaves the price at 20.00. Without a list price, a discount of 10 sends the
    // focus back there, but an empty one lets it go on.
    const Case cases[] = {
        {"20.00", "15", "17.00", "15", "Mhinta", 0},
        {"20.00", "100", "0.00", "100", "Mhinta", 0},
        {"20.00", "0", "20.00", "", "Mhinta", 0},
        {"20.00", "", "20.00", "", "Mhinta", 0},
        {"20.00", "100.5", "20.00", "100.5", "ale", 13},
        {"0", "10", "0.00", "10", "ovhtxt", 40},
        {"0", "", "0.00", "", "Mhinta", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.listPrice) + " less " + c.discount);
        show(c.listPrice);
        w().ale.setFocus();
        if (*c.discount != 0) type(c.discount);
        press(ui::kKeyReturn);
        EXPECT_EQ(w().Mhinta.text(), c.price);
        EXPECT_EQ(w().ale.text(), c.discountAfter);
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(newBoxes(), c.refusal == 0 ? std::vector<std::string>{} : message(c.refusal));
    }
}

TEST_F(AmountFieldsTest, ATypedPriceEmptiesTheDiscountUntilTheListPriceComesBack) {
    show("20.00");
    w().ale.setFocus();
    // The \r is Enter, which leaves the discount and prices the line at 17.00 with the focus in
    // the price.
    type("15\r");
    ASSERT_EQ(w().Mhinta.text(), "17.00");
    // The typed digits replace the whole 17.00 instead of being added to it.
    type("18");
    EXPECT_EQ(w().ale.text(), "");
    EXPECT_EQ(w().Mhinta.text(), "18");
    press(ui::kKeyUp);
    EXPECT_EQ(w().Mhinta.text(), "18.00");
    EXPECT_EQ(focused(), "ale");
    // Leaving the empty discount prices the line anew from the list price, so the typed 18.00
    // gives way to 20.00.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "ovhtxt");
    EXPECT_EQ(w().Mhinta.text(), "20.00");
    // Esc in the price empties the discount with it.
    w().ale.setText("5");
    w().Mhinta.setFocus();
    press(ui::kKeyEscape);
    EXPECT_EQ(w().Mhinta.text(), "");
    EXPECT_EQ(w().ale.text(), "");
}

TEST_F(AmountFieldsTest, ThePriceIsCheckedOnItsWayToTheQuantity) {
    struct Case {
        const char* price;
        int16_t zeroPriceFlag;
        const char* focus;
        std::vector<int> messages;
    };
    // With a limit of 1 unit the highest price is 100 x 1 = 100.00, so 100 passes and 100.01 is
    // refused. A price equal to the list price gives no notice. In the last case the notice 41
    // comes before the refusal 16, and the comparison keeps that order.
    const Case cases[] = {
        {"25", 0, "Mkpl", {41}},  {"20", 0, "Mkpl", {}},    {"0", 0, "Mkpl", {}},
        {"0", 1, "Mhinta", {15}}, {"100", 0, "Mkpl", {41}}, {"100.01", 0, "Mhinta", {41, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        show("20.00");
        // The shop's limits, as the control record holds them.
        t->controlRecord.maxPrice = Currency::fromUnits(1);
        // Set in each case, because the rows after the one with 1 need it back at 0.
        t->controlRecord.zeroPriceFlag = c.zeroPriceFlag;
        w().Mhinta.setFocus();
        type(c.price);
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), c.focus);
        std::vector<std::string> expected;
        for (const int n : c.messages) expected.push_back(numberedPrompt(n));
        EXPECT_EQ(newBoxes(), expected);
        // A price above the list price writes no discount.
        if (std::string(c.price) == "25") {
            EXPECT_EQ(w().Mhinta.text(), "25.00");
            EXPECT_EQ(w().ale.text(), "");
        }
    }
}

TEST_F(AmountFieldsTest, LeavingThePriceShowsTheMarginUnlessTurnedOff) {
    struct Case {
        const char* kateInfo;
        const char* price;
        bool shown;
        const char* margin;
    };
    // The margin is counted on the selling price: (12.50 - 10) / 12.50 is 20.0 and (8 - 10) / 8 is
    // -25.0. A price of 0 has nothing to divide by and shows no margin. An empty setting counts as
    // on.
    const Case cases[] = {
        {"", "12.50", true, " 20.0"},
        {"On", "8", true, " -25.0"},
        {"Ei", "12.50", false, ""},
        {"", "0", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kateInfo) + " " + c.price);
        t.registry->set("Asiakas", "KateInfo", c.kateInfo);
        show("20.00");
        // show() gave the product a purchase price of 0, so the 10 that the margins are counted
        // from is put in afterwards.
        w().showComparisonPrice(platform::Currency::fromUnits(10));
        for (int i = 0; i < 2; ++i) {
            // Hidden and emptied first, so that a margin left by the case before cannot pass for
            // this one's.
            w().Labvalsum[i].setVisible(false);
            w().Labvalvrt[i].setVisible(false);
        }
        w().Labvalsum[0].setCaption("");
        w().Mhinta.setFocus();
        type(c.price);
        press(ui::kKeyReturn);
        EXPECT_EQ(w().Labvalsum[0].caption(), c.margin);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(w().Labvalsum[i].visible(), c.shown);
            EXPECT_EQ(w().Labvalvrt[i].visible(), c.shown);
        }
    }
    // The loop does not reset these captions itself, so they are read once after it, although the
    // last two cases show no margin.
    EXPECT_EQ(w().Labvalvrt[0].caption(), "Kate-%");
    EXPECT_EQ(w().Labvalvrt[1].caption(), "Osto");
}

TEST_F(AmountFieldsTest, AListPriceGivenWithTheProductCannotBeChanged) {
    struct Case {
        const char* given;
        const char* typed;
        const char* listPrice;
        const char* price;
        const char* focus;
        int refusal;
    };
    // Typing the given 10 again is no change and passes. A refused change puts 10.00 back, whereas
    // the refused 100.01 stays in the field with the price still 0.00. A list price of 0 skips the
    // discount, which would have nothing to work on.
    const Case cases[] = {
        {"10.00", "12", "10.00", "10.00", "ovhtxt", 31},
        {"10.00", "10", "10.00", "10.00", "ale", 0},
        {"0", "12", "12.00", "12.00", "ale", 0},
        {"0", "100.01", "100.01", "0.00", "ovhtxt", 22},
        {"0", "0", "0.00", "0.00", "Mhinta", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given) + " typed " + c.typed);
        show(c.given);
        t->controlRecord.maxPrice = Currency::fromUnits(1);
        w().ovhtxt.setFocus();
        type(c.typed);
        press(ui::kKeyReturn);
        EXPECT_EQ(w().ovhtxt.text(), c.listPrice);
        EXPECT_EQ(w().Mhinta.text(), c.price);
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(newBoxes(), c.refusal == 0 ? std::vector<std::string>{} : message(c.refusal));
    }
    // Gaining the focus shows a missing list price as 0.00.
    w().Mhinta.setFocus();
    w().ovhtxt.setText("");
    w().ovhtxt.setFocus();
    EXPECT_EQ(w().ovhtxt.text(), "0.00");
}

TEST_F(AmountFieldsTest, TheDiscountFollowsListPriceAndPriceAsTheSettingSays) {
    struct Case {
        const char* setting;
        const char* listPrice;
        const char* price;
        const char* discount;
        const char* after;
    };
    // 18.00 of 20.00 leaves 10 percent and 17.00 leaves 15. A price above the list price, or a
    // list price of 0, writes nothing, and a price of 0 keeps the 7. With "Ei" a discount is
    // worked out just where a nonzero one already stands, so 5 becomes 10 but an empty field and 0
    // stay.
    const Case cases[] = {
        {nullptr, "20.00", "18.00", "", "10"}, {"Aina", "20.00", "17.00", "5", "15"},
        {"Aina", "20.00", "25.00", "", ""},    {"Aina", "0", "18.00", "", ""},
        {"Aina", "20.00", "0", "7", "7"},      {"Ei", "20.00", "18.00", "", ""},
        {"Ei", "20.00", "18.00", "5", "10"},   {"Ei", "20.00", "18.00", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting == nullptr ? "-" : c.setting) + " " + c.price);
        // The row without a setting must come first, since a value once set stays in the registry
        // for the later rows.
        if (c.setting != nullptr) t.registry->set("Kuitit", "Alennus", c.setting);
        w().ovhtxt.setText(c.listPrice);
        w().Mhinta.setText(c.price);
        w().ale.setText(c.discount);
        computeDiscountPercent(*t);
        EXPECT_EQ(w().ale.text(), c.after);
    }
}

TEST_F(AmountFieldsTest, NothingIsCheckedWhileAHotKeyDialogIsOpen) {
    struct Case {
        ui::TextBox SaleWindow::*field;
        const char* typed;
    };
    // Without the open dialog each value would be refused: 12 changes the given list price of
    // 10.00, 150 is above 100 percent and 500 is beyond the limit of 100.00.
    const Case cases[] = {
        {&SaleWindow::ovhtxt, "12"},
        {&SaleWindow::ale, "150"},
        {&SaleWindow::Mhinta, "500"},
    };
    for (const Case& c : cases) {
        show("10.00");
        t->controlRecord.maxPrice = Currency::fromUnits(1);
        ui::TextBox& field = w().*c.field;
        field.setFocus();
        type(c.typed);
        // The flag must be up before the focus moves, as the checks run when the field loses it,
        // and down again before the next case shows its product.
        t->dialogOpenFlag = -1;
        w().Tkoodi0.setFocus();
        t->dialogOpenFlag = 0;
        EXPECT_EQ(field.text(), c.typed);
        // Leaving the list price or the discount does not price the line either, so the price
        // stays 10.00 unless it is the field typed in.
        EXPECT_EQ(w().Mhinta.text(), field.name() == "Mhinta" ? c.typed : "10.00");
        EXPECT_EQ(newBoxes(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace sale
