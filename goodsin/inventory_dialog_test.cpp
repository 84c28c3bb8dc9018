/*
 * Works the inventory dialog by key presses, from the quantity field of a goods-receipt line to
 * the accepted month. Each test hands open() a script that runs while the dialog is shown modally;
 * it checks fields, focus and messages there, and must end with an accepted month, since that is
 * what closes the dialog. What the dialog passed on is checked after open() returns, in the line
 * in hand and in the goods receipt window.
 */
#include "goodsin/inventory_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/date_format.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"
#include "tests/support/goods_code_till.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// Product 1001 with stock 5 on a goods-receipt line with the quantity 10; the fake clock's today
// is 15.3.2023.
class InventoryCount : public testing::Test, public testing_support::GoodsCodeTill {
  protected:
    // The product has to exist before its code is typed. No Enter follows the "10", so the
    // quantity field still has the focus and can take the ">" that opens the dialog.
    InventoryCount() {
        data.addProduct(sampleProduct("1001", "TUOTE 1001"));
        codeField();
        type("1001\r");
        type("10");
    }
    InventoryDialog& dialog() { return t.app.form<InventoryDialog>(*t); }
    std::string inv(int index) { return dialog().inv[index].text(); }
    // Opens the dialog with ">" in the quantity; the script works it while it is shown.
    void open(const std::function<void()>& script) {
        // The script runs only if cdinv is really shown. Without this flag a key that opened
        // nothing would skip every check in the script and the test would pass.
        bool ran = false;
        t.driver.whenModal("cdinv", [&] {
            ran = true;
            script();
            // A script that stops early, at a failed ASSERT for instance, leaves the dialog up. It
            // is reported and hidden here so that the modal showing ends and press() below can
            // return.
            if (dialog().visible()) {
                ADD_FAILURE() << "cdinv still open";
                dialog().hide();
            }
        });
        press(ui::kKeyGreater, ui::kShiftMask);
        EXPECT_TRUE(ran);
    }
    // In inv(3), types the month over the proposal and accepts it.
    void acceptMonth(const std::string& month) {
        // An empty month stands for Backspace pressed on the proposal instead of typing.
        if (month.empty()) {
            press(ui::kKeyBack);
        } else {
            type(month);
        }
        press(ui::kKeyReturn);
    }
};

// Stock 5 and 10 bought give 15 after the purchase. A count of 12 typed over it makes the stock
// before 12 - 10 = 2, which the window then shows in vsaldo while the quantity stays 10.
TEST_F(InventoryCount, TheStockAfterFollowsTheOthersAndACountGivesTheStockBefore) {
    open([&] {
        EXPECT_EQ(dialog().caption(), "Inventointi");
        EXPECT_FALSE(dialog().controlBox());
        EXPECT_EQ(focused(), "inv(2)");
        EXPECT_EQ(t->lastFieldHelp, 99);
        EXPECT_EQ(inv(0), "5");
        EXPECT_EQ(inv(1), "10");
        EXPECT_EQ(inv(2), "15");
        EXPECT_EQ(dialog().inv[2].backColor(), ui::kBlack);
        type("12");
        press(ui::kKeyReturn);
        EXPECT_EQ(inv(0), "2");
        EXPECT_EQ(focused(), "inv(3)");
        EXPECT_EQ(t->lastFieldHelp, 100);
        EXPECT_EQ(inv(3), "2024-03");
        press(ui::kKeyReturn);
    });
    EXPECT_EQ(t->goodsin.line.inventoryIntervalDays, 365);
    EXPECT_TRUE(dialog().isLoaded());
    EXPECT_EQ(w().osto[0].text(), "10");
    EXPECT_EQ(w().vsaldo.caption(), "2");
    EXPECT_EQ(focused(), "osto(0)");
}

TEST_F(InventoryCount, TheNextMonthIsAcceptedWithinFiveYears) {
    struct Case {
        const char* month;
        const char* days;  // the interval stored; "" refused with message 111
    };
    // Today is 15.3.2023. 2028-03 is exactly 60 months ahead and the last month accepted; 2028-04
    // is one too far. 2023-01 lies in the past and is accepted with negative days. 13 and 00 are
    // no months.
    const Case cases[] = {
        {"2024-03", "365"}, {"", "365"},     {"2025-03", "731"}, {"2028-03", "1827"},
        {"2023-01", "-59"}, {"2028-04", ""}, {"2023-13", ""},    {"2024/00", ""},
    };
    for (const Case& c : cases) {
        t.boxes.clear();
        open([&] {
            press(ui::kKeyDown);
            ASSERT_EQ(focused(), "inv(3)");
            acceptMonth(c.month);
            if (*c.days == '\0') {
                EXPECT_TRUE(dialog().visible()) << c.month;
                EXPECT_EQ(focused(), "inv(3)") << c.month;
                EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(111)}) << c.month;
                // The refused month leaves the dialog open, so an acceptable one must follow to
                // close it. The field is emptied first so that the new month is not added to the
                // refused text. That is why the refused cases expect 365 days below.
                dialog().inv[3].setText("");
                acceptMonth("2024-03");
            }
        });
        EXPECT_EQ(std::to_string(t->goodsin.line.inventoryIntervalDays),
                  *c.days == '\0' ? "365" : c.days)
            << c.month;
    }
}

TEST_F(InventoryCount, EscEmptiesACountAndPutsBackTheMonthAsFound) {
    const std::string found = t->goodsin.line.nextInventoryFound;
    // The expected date is taken from another sample product, which relies on sampleProduct()
    // giving the same inventory date whatever the code.
    ASSERT_EQ(found,
              core::formatDateLong(-(testing_support::sampleProduct("1", "").inventoryDate + 365)));
    open([&] {
        press(ui::kKeyEscape);
        EXPECT_EQ(inv(2), "");
        EXPECT_TRUE(dialog().visible());
        press(ui::kKeyDown);
        // The emptied total counts as 0, so the stock before becomes 0 - 10.
        EXPECT_EQ(inv(0), "-10");
        press(ui::kKeyEscape);
        // Entering inv(3) had proposed today + 365 days; Esc replaces the proposal with the month
        // found, and Enter accepts that.
        EXPECT_EQ(inv(3), found);
        press(ui::kKeyReturn);
    });
    // The month as found: the posting sees no new schedule.
    EXPECT_EQ(dialog().inv[3].text(), found);
    EXPECT_EQ(w().vsaldo.caption(), "-10");
}

TEST_F(InventoryCount, KeysMoveTypeAndRefuseAQuantityBeyondTheLimit) {
    open([&] {
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "inv(1)");
        EXPECT_EQ(t->lastFieldHelp, 24);
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "inv(0)");
        EXPECT_EQ(t->lastFieldHelp, 98);
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "inv(0)");
        type("a,5/x-");
        // The letters and the "/" are dropped, and the comma has become a point.
        EXPECT_EQ(inv(0), ".5-");
        press(ui::kKeyEscape);
        type("3");
        press(ui::kKeyLess);
        EXPECT_EQ(focused(), "inv(1)");
        // 10000 is beyond ControlRecord's maxQuantity 9999; 9999 itself and negatives pass.
        type("10000");
        press(ui::kKeyReturn);
        EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(1)});
        EXPECT_EQ(focused(), "inv(1)");
        EXPECT_EQ(inv(1), "");
        type("-2");
        press(ui::kKeyLessGreater);
        // 3 in stock before and -2 bought.
        EXPECT_EQ(inv(2), "1");
        press(ui::kKeyGreater, ui::kShiftMask);
        type("2024/03");
        EXPECT_EQ(inv(3), "2024/03");
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "inv(2)");
        // Entering inv(3) again proposes 2024-03 over the typed "2024/03", so the 365 days checked
        // below belong to the proposal.
        press(ui::kKeyDown);
        press(ui::kKeyReturn);
    });
    EXPECT_EQ(w().osto[0].text(), "-2");
    // Leaving inv(2) worked the stock before out again: 1 - (-2) = 3.
    EXPECT_EQ(w().vsaldo.caption(), "3");
    EXPECT_EQ(t->goodsin.line.inventoryIntervalDays, 365);
}

}  // namespace
}  // namespace goodsin
