/*
 * Drives the incoming goods dialog through simulated keys and checks what ends up in the product
 * record. The fixture puts the product window in front, shows a product in it, and runs a script
 * of keys while the dialog is modal. The tests then read the record back by its number. An
 * untouched lastTouchedAt shows that nothing was written, while the fixed clock time shows that a
 * save took place.
 */
#include "products/incoming_goods_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/till.h"
#include "platform/day_number.h"
#include "products/found_item_display.h"
#include "products/product_window.h"
#include "tests/support/product_data_set.h"
#include "tests/support/test_times.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using testing_support::kNow;
using testing_support::ProductDataSet;
using testing_support::sampleProduct;
using testing_support::TestTill;

const int32_t kNoted = static_cast<int32_t>(platform::dayNumber(2025, 1, 20));

int32_t day(int year, int month, int dayOfMonth) {
    return static_cast<int32_t>(platform::dayNumber(year, month, dayOfMonth));
}

// The product window in front showing a product, and the user at the dialog cdmem.
class IncomingGoodsDialogKeys : public testing::Test {
  protected:
    // Module '1' with the product window loaded is what lets saveProductMemo find a window;
    // without one it returns before storing. The clock is set so that a stored time stamp can be
    // compared exactly.
    void SetUp() override {
        t.app.form<ProductWindow>(*t).show();
        t->currentModule = '1';
        t.clock->set(kNow);
    }

    // Stores the product ("1001", with a note of 7 pieces on 20.1.2025 when asked) and shows it.
    void showProduct(bool withNote) {
        // The sample product without changes carries no note, so the dialog then opens with empty
        // fields and day number 0.
        ProductRecord product = sampleProduct("1001", "KAHVI");
        if (withNote) {
            product.incomingDate = kNoted;
            product.incomingQuantity = 7;
        }
        at = data.addAndFind(product);
        showFoundItem(*t);
    }
    IncomingGoodsDialog& dialog() { return t.app.form<IncomingGoodsDialog>(*t); }
    // Opens the dialog and types `keys` into it; `whileOpen` then looks at it before Up closes
    // it when the keys have not.
    void openAndType(const std::string& keys, const std::function<void()>& whileOpen = {}) {
        // The script is registered before the dialog opens, because openIncomingGoodsDialog does
        // not return until the form has been closed.
        t.driver.whenModal("cdmem", [&] {
            t.driver.typeText(keys);
            if (whileOpen) whileOpen();
            while (dialog().visible()) {
                // Up closes the form from the date field alone; on the quantity it would just move
                // the focus, so the date is focused first.
                dialog().tulo[0].setFocus();
                t.driver.pressKey(ui::kKeyUp);
            }
        });
        openIncomingGoodsDialog(*t);
    }
    ProductRecord stored() const { return data.storedProduct(at); }

    TestTill t;
    ProductDataSet data{t};
    int32_t at = 0;
};

// The digit typed into the quantity is swallowed and the focus goes back to the date, because no
// day has been confirmed. The open flag is checked both while the dialog is up and after it has
// closed.
TEST_F(IncomingGoodsDialogKeys, AQuantityNeedsADateFirst) {
    showProduct(false);
    openAndType("", [&] {
        EXPECT_EQ(t.driver.focusedName(), "tulo(0)");
        EXPECT_EQ(t->lastFieldHelp, 153);
        EXPECT_EQ(t->dialogOpenFlag, -1);
        ASSERT_TRUE(t.driver.click(dialog().tulo[1]));
        t.driver.typeText("4");
        EXPECT_EQ(t.driver.focusedName(), "tulo(0)");
        EXPECT_EQ(dialog().tulo[1].text(), "");
    });
    EXPECT_EQ(t->dialogOpenFlag, 0);
    EXPECT_EQ(stored().lastTouchedAt, sampleProduct("1", "").lastTouchedAt);
}

TEST_F(IncomingGoodsDialogKeys, TheNoteIsStoredAndShownAgainOnReopening) {
    showProduct(false);
    // The first Enter confirms the date and moves to the quantity, the second stores both and
    // closes the form.
    openAndType("15.03.2025\r40\r");
    EXPECT_FALSE(t.app.existingForm<IncomingGoodsDialog>()->isLoaded());
    EXPECT_EQ(stored().incomingDate, day(2025, 3, 15));
    EXPECT_EQ(stored().incomingQuantity, 40);
    EXPECT_EQ(stored().lastTouchedAt, kNow);
    // The save refreshes the note line in the product window, so the caption shows the new note
    // without the product being fetched again.
    EXPECT_EQ(t.app.form<ProductWindow>(*t).mes.caption(), " TULOSSA :  40 KPL  /  15.03.2025");
    openAndType("", [&] {
        EXPECT_EQ(dialog().tulo[0].text(), "15.03.2025");
        EXPECT_EQ(dialog().tulo[1].text(), "40");
    });
}

TEST_F(IncomingGoodsDialogKeys, EnterThroughUnchangedFieldsStoresNothing) {
    showProduct(true);
    // The first Enter reads 20.01.2025 back to the same day number and the second finds the
    // quantity still 7, so noteChanged stays false and the save returns early.
    openAndType("\r\r");
    EXPECT_FALSE(t.app.existingForm<IncomingGoodsDialog>()->isLoaded());
    EXPECT_EQ(stored().lastTouchedAt, sampleProduct("1", "").lastTouchedAt);
    EXPECT_EQ(stored().incomingQuantity, 7);
}

TEST_F(IncomingGoodsDialogKeys, UpOnTheDateClosesWithoutStoring) {
    showProduct(true);
    // No Enter follows the date, so confirmDate does not run, and the Up that openAndType sends
    // closes the form with the typed text dropped.
    openAndType("15.03.2025");
    EXPECT_FALSE(t.app.existingForm<IncomingGoodsDialog>()->isLoaded());
    EXPECT_EQ(stored().incomingDate, kNoted);
}

// Dates are read by fixed positions; what the calendar cannot hold is carried over, and a year
// before 1999 clears the note.
TEST_F(IncomingGoodsDialogKeys, DatesAsTyped) {
    struct Case {
        const char* typed;
        int32_t date;
        int32_t quantity;
    };
    // The first two cases give a year before 1999, read as 0 and as 24, which empties the quantity
    // too. The next three carry over: February 2025 has 28 days, so its 31st is 3 March, while in
    // the leap year 2024 it is 2 March. The last is the latest day that is accepted.
    const Case cases[] = {
        {"00.00.0000\r\r", 0, 0},
        {"1.2.2024\r\r", 0, 0},
        {"31.02.2025\r\r", day(2025, 3, 3), 7},
        {"31.02.2024\r\r", day(2024, 3, 2), 7},
        {"15.13.2025\r\r", day(2026, 1, 15), 7},
        {"31.12.9999\r\r", day(9999, 12, 31), 7},
    };
    int code = 2000;
    for (const Case& c : cases) {
        // A new code for each case gives it a record of its own, so a cleared note from one case
        // cannot pass for the result of the next.
        ProductRecord product = sampleProduct(std::to_string(++code), "TUOTE");
        product.incomingDate = kNoted;
        product.incomingQuantity = 7;
        at = data.addAndFind(product);
        showFoundItem(*t);
        openAndType(c.typed);
        EXPECT_EQ(stored().incomingDate, c.date) << c.typed;
        EXPECT_EQ(stored().incomingQuantity, c.quantity) << c.typed;
    }
}

TEST_F(IncomingGoodsDialogKeys, ADateCarriedPastTheYear9999IsNoDateAndStoresNothing) {
    showProduct(true);
    // Month 99 is eight years and three months on from the start of 9999, so the date lands in the
    // year 10007. The field is emptied but the noted day is kept, and the second Enter must find
    // nothing to store.
    openAndType("99.99.9999\r", [&] {
        EXPECT_EQ(dialog().tulo[0].text(), "");
        EXPECT_EQ(t.driver.focusedName(), "tulo(1)");
        t.driver.typeText("\r");
    });
    EXPECT_EQ(stored().incomingDate, kNoted);
    EXPECT_EQ(stored().lastTouchedAt, sampleProduct("1", "").lastTouchedAt);
}

TEST_F(IncomingGoodsDialogKeys, EscEmptiesTheFieldAndOtherCharactersAreRefused) {
    showProduct(true);
    openAndType("", [&] {
        ui::TextBox& date = dialog().tulo[0];
        // Right is no ignored key, so it passes through core::keepsContent before the refused
        // letter is typed, and the date must still stand whole afterwards.
        t.driver.pressKey(ui::kKeyRight);
        t.driver.typeText("x");
        EXPECT_EQ(date.text(), "20.01.2025");
        // Esc empties the date field but leaves the form open, as keyDown does not hide it for
        // this key.
        t.driver.typeText("\x1b");
        EXPECT_EQ(date.text(), "");
    });
}

TEST_F(IncomingGoodsDialogKeys, PurchaseValueFormAsksOnlyTheValue) {
    t.registry->set("Tilit", "Erittely", "1");
    showProduct(false);
    // Read before opening, while the form still has its designed height, for the comparison inside
    // the script.
    const int designedHeight = dialog().height();
    openAndType("12,50\r", [&] {
        EXPECT_EQ(dialog().caption(), "Ostoarvo");
        EXPECT_EQ(dialog().Lab[3].caption(), "Hinta");
        EXPECT_EQ(dialog().Lab[0].caption(), "Eur");
        EXPECT_EQ(dialog().height(), designedHeight - 400);
        EXPECT_FALSE(dialog().tulo[0].visible());
        EXPECT_EQ(dialog().tulo[1].top(), dialog().tulo[0].top());
    });
    // 12,50 is kept as 1250 cents. It was accepted without a date because the date field is hidden
    // in this form.
    EXPECT_EQ(stored().incomingQuantity, 1250);
    openAndType("", [&] {
        EXPECT_EQ(dialog().tulo[1].text(), "12.50");
        // The script has to close the form itself: with the date hidden, Up on the value does
        // nothing, so the loop in openAndType could not end.
        dialog().hide();
    });
}

}  // namespace
}  // namespace products
