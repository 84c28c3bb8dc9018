#include "goodsin/pricing_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "tests/support/goods_code_till.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using namespace platform::literals;

using platform::Currency;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::readBytes;

constexpr double kPricingTime = 45'300.5;

// Product 1001 on a goods-receipt line whose sales price shows 150.00, and the pricing dialog as
// the line opens it: taxed purchase price 124.00, purchase discount 10.00, annual discount 4.00
// and VAT 22.00.
class Pricing : public testing::Test, public testing_support::GoodsCodeTill {
  protected:
    Pricing() {
        products::ProductRecord tea = testing_support::sampleProduct("1001", "TEE");
        tea.salesPrice = Currency::fromUnits(150);
        data.addProduct(tea);
        t.clock->set(kPricingTime);
        codeField();
        type("1001\r");
        EXPECT_EQ(w().Mhinta.caption(), "150.00");
        EXPECT_TRUE(w().osto[1].setFocus());
    }
    PricingDialog& dialog() { return t.app.form<PricingDialog>(*t); }
    // Opens the dialog with the line's amounts; the script works it while it is shown and must
    // close it.
    void open(const std::function<void()>& script,
              const std::vector<std::string>& amounts = {"124.00", "10.00", "4.00", "22.00"}) {
        dialog().fill({amounts[0], amounts[1], amounts[2], amounts[3]}, w().Mhinta.caption());
        bool ran = false;
        t.driver.whenModal("cdhin", [&] {
            ran = true;
            script();
            PricingDialog* left = t.app.existingForm<PricingDialog>();
            if (left->isLoaded()) {
                ADD_FAILURE() << "cdhin still open";
                left->unload();
            }
        });
        showPricingDialog(*t);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(t.app.existingForm<PricingDialog>()->isLoaded());
    }
    std::string base() { return dialog().os[4].caption(); }
    std::string factor() { return dialog().kerroin.text(); }
    std::string margin() { return dialog().Kate.text(); }
    std::string price() { return dialog().mhinta.text(); }
    std::string items() { return readBytes(t->dataFolder + "DALMO.002"); }
    std::string registerBytes() {
        return items() + "|" + readBytes(t->dataFolder + "DALMO.003") + "|" +
               readBytes(t->dataFolder + "DALMO.004");
    }
};

TEST_F(Pricing, OpensAtThePriceWithTheBoxesTickedAndTheBaseWorkedOut) {
    open([&] {
        PricingDialog& d = dialog();
        EXPECT_EQ(d.caption(), "Tuotehinnoittelu");
        EXPECT_FALSE(d.controlBox());
        const std::vector<std::string> captions = {d.Label1[0].caption(), d.Ch[1].caption(),
                                                   d.Ch[2].caption(),     d.Ch[3].caption(),
                                                   d.Label1[1].caption(), d.Label1[2].caption(),
                                                   d.Label1[3].caption(), d.Label1[4].caption()};
        EXPECT_EQ(captions,
                  (std::vector<std::string>{"Verollinen ostohinta", "Vähennä ostoalennus"_w,
                                            "Vähennä vuosialennus"_w, "Vähennä arvonlisävero"_w,
                                            "Hinnoittelulähtökohta"_w, "Hinnoittelukerroin",
                                            "Kateprosentti", "Verollinen myyntihinta"}));
        for (int box = 1; box <= 3; ++box) EXPECT_EQ(d.Ch[box].value(), ui::kChecked);
        EXPECT_EQ(focused(), "mhinta");
        EXPECT_EQ(d.mhinta.backColor(), ui::kBlack);
        EXPECT_EQ(d.mhinta.selStart(), 0);
        EXPECT_EQ(t->lastFieldHelp, 114);
        EXPECT_EQ(base(), "88.00");
        EXPECT_EQ(factor(), "1.70454545454545");
        // 100 x (150 - 110) / 150
        EXPECT_EQ(margin(), "26.7");
        press(ui::kKeyEscape);
        EXPECT_EQ(price(), "");
        EXPECT_TRUE(d.visible());
        type("150");
        press(ui::kKeyReturn);
    });
}

// The worked examples: the base 88.00, its multiplier 2, the margins 37.5, 40, 100 and 99.9, and
// the VAT box cleared.
TEST_F(Pricing, ThePriceFollowsTheMultiplierAndTheMargin) {
    open([&] {
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "Kate");
        EXPECT_EQ(t->lastFieldHelp, 113);
        EXPECT_EQ(dialog().mhinta.backColor(), ui::kWhite);
        type("40");
        press(ui::kKeyReturn);
        EXPECT_EQ(price(), "183.33");
        EXPECT_EQ(dialog().priceSet(), money("183.33"));
        EXPECT_EQ(focused(), "mhinta");
        EXPECT_EQ(margin(), "40.0");

        press(ui::kKeyUp);
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "kerroin");
        EXPECT_EQ(factor(), "2.08329545454545");
        type("2");
        press(ui::kKeyReturn);
        EXPECT_EQ(price(), "176.00");
        EXPECT_EQ(dialog().priceSet(), money("176.00"));
        EXPECT_EQ(focused(), "Kate");
        EXPECT_EQ(margin(), "37.5");

        // Without the VAT deduction the base grows and the multiplier falls; the margin stays.
        press(ui::kKeyUp);
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "Ch(3)");
        EXPECT_EQ(t->lastFieldHelp, 125);
        press(ui::kKeySpace);
        EXPECT_EQ(dialog().Ch[3].value(), ui::kUnchecked);
        EXPECT_EQ(base(), "110.00");
        EXPECT_EQ(factor(), "1.6");
        EXPECT_EQ(margin(), "37.5");
        EXPECT_EQ(price(), "176.00");
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "kerroin");

        // A margin of 100 sets no price; reaching the price shows its margin again.
        press(ui::kKeyDown);
        type("100");
        press(ui::kKeyDown);
        EXPECT_EQ(price(), "176.00");
        EXPECT_EQ(focused(), "mhinta");
        EXPECT_EQ(margin(), "37.5");
        // 99.9 is the highest margin: 1000 times the cost.
        press(ui::kKeyUp);
        type("99,9");
        EXPECT_EQ(margin(), "99.9");
        press(ui::kKeyGreater, ui::kShiftMask);
        EXPECT_EQ(price(), "110000.00");
        EXPECT_EQ(margin(), "99.9");
        // Up in the price rounds what was typed to cents.
        type("123.456");
        press(ui::kKeyUp);
        EXPECT_EQ(dialog().priceSet(), money("123.46"));
        EXPECT_EQ(price(), "123.46");
        press(ui::kKeyDown);
        press(ui::kKeyReturn);
    });
    EXPECT_EQ(w().Mhinta.caption(), "123.46");
}

TEST_F(Pricing, ABaseOf0HasTheMultiplier0AndGivesThePrice0) {
    open(
        [&] {
            EXPECT_EQ(base(), "0.00");
            EXPECT_EQ(factor(), "0");
            press(ui::kKeyUp);
            press(ui::kKeyUp);
            EXPECT_EQ(factor(), "0");
            type("3");
            press(ui::kKeyReturn);
            EXPECT_EQ(price(), "0.00");
            EXPECT_EQ(margin(), "");
            dialog().mhinta.setFocus();
            press(ui::kKeyReturn);
        },
        {"36.00", "10.00", "4.00", "22.00"});
    EXPECT_EQ(w().Mhinta.caption(), "0.00");
    EXPECT_EQ(data.storedProduct(1).salesPrice, Currency());
}

TEST_F(Pricing, TheFieldsTakeNumbersOnlyAndTheFirstKeyReplaces) {
    open([&] {
        press(ui::kKeyUp);
        ASSERT_EQ(focused(), "Kate");
        EXPECT_EQ(margin(), "26.7");
        // Right keeps the text: what is typed goes on behind it.
        press(ui::kKeyRight);
        press(ui::kKeyEnd);
        type("5");
        EXPECT_EQ(margin(), "26.75");
        press(ui::kKeyUp);
        ASSERT_EQ(focused(), "kerroin");
        EXPECT_EQ(price(), "150.17");  // 110 / 0.7325
        // The keys that pass by leave the type-over mark: the next key still replaces.
        for (const int key : {ui::kKeyLeft, ui::kKeyEnd, ui::kKeyShift}) press(key);
        type("x1,5-");
        EXPECT_EQ(factor(), "1.5");
        press(ui::kKeyEscape);
        EXPECT_EQ(factor(), "");
        EXPECT_TRUE(dialog().visible());
        press(ui::kKeyReturn);
        EXPECT_EQ(price(), "0.00");
        EXPECT_EQ(focused(), "Kate");
        EXPECT_EQ(margin(), "");
        // An empty margin reads 0: the price is the cost.
        press(ui::kKeyUp);
        EXPECT_EQ(price(), "110.00");
        EXPECT_EQ(factor(), "1.25");
        press(ui::kKeyUp);
        ASSERT_EQ(focused(), "Ch(3)");
        // In a box only Enter moves on; Up, Esc and the other keys toggle it.
        press(ui::kKeyUp);
        EXPECT_EQ(dialog().Ch[3].value(), ui::kUnchecked);
        press(ui::kKeyEscape);
        EXPECT_EQ(dialog().Ch[3].value(), ui::kChecked);
        press(ui::kKeyShift);
        EXPECT_EQ(dialog().Ch[3].value(), ui::kChecked);
        EXPECT_TRUE(dialog().visible());
        dialog().Ch[1].setFocus();
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "Ch(2)");
        press(ui::kKeyReturn);
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "kerroin");
        dialog().mhinta.setFocus();
        type("150");
        press(ui::kKeyReturn);
    });
}

TEST_F(Pricing, TheConfirmChecksTheLimitAndWritesOnlyAChangedPrice) {
    const std::string before = registerBytes();
    // The price shown: nothing written.
    open([&] { press(ui::kKeyReturn); });
    EXPECT_EQ(registerBytes(), before);
    EXPECT_EQ(w().Mhinta.caption(), "150.00");

    // Above 100 times the price limit 999999.99: message 26 and the dialog stays.
    open([&] {
        type("100000000");
        press(ui::kKeyReturn);
        EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(26)});
        EXPECT_TRUE(dialog().visible());
        EXPECT_EQ(focused(), "mhinta");
        press(ui::kKeyEscape);
        type("99999999");
        press(ui::kKeyReturn);
    });
    EXPECT_EQ(w().Mhinta.caption(), "99999999.00");
    EXPECT_EQ(data.storedProduct(1).salesPrice, Currency::fromUnits(99'999'999));

    // An empty price is the price 0.
    open([&] {
        press(ui::kKeyEscape);
        press(ui::kKeyReturn);
    });
    EXPECT_EQ(w().Mhinta.caption(), "0.00");
    EXPECT_EQ(data.storedProduct(1).salesPrice, Currency());

    // A product another till has removed meanwhile: message 3, the price shown before again.
    t.boxes.clear();
    w().Tkoodi2.setText("1002");
    const std::string unchanged = registerBytes();
    open([&] {
        type("12");
        press(ui::kKeyReturn);
    });
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(3)});
    EXPECT_EQ(w().Mhinta.caption(), "0.00");
    EXPECT_EQ(registerBytes(), unchanged);
}

}  // namespace
}  // namespace goodsin
