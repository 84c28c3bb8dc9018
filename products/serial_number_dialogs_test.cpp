/*
 * Tests the goods-receipt and inventory serial-number dialogs through the files they read and
 * write. A dialog has two stages. While it is shown, the user's keys edit the box, and leaving it
 * checks the lines and sets `counted` to the way out and the count. PutData then takes the box's
 * text, rewrites the product's ".SER" stock and appends to its ".LOG"; it works without the dialog
 * having been shown, so the posting tests call it directly. The loops share one till and data
 * folder, so each resets what an earlier case could leave behind.
 */
#include "products/serial_number_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/number_series.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/product_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

// The way out of the box as the tests' tables write it: "U" up, "D" down.
std::string way(const SerialCount& counted) {
    switch (counted.exit) {
        case SerialBoxExit::Up:
            return "U";
        case SerialBoxExit::Down:
            return "D";
        case SerialBoxExit::None:
            break;
    }
    // None gives an empty text, so a dialog left without a recorded way out matches neither letter
    // in the tables.
    return "";
}

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// The log puts this text in front of each movement, followed by TAB, the sign, TAB and the serial.
// The TAB inside it separates the voucher line from the date.
const std::string kReceiptReference = "H000042-003\t05.03.2025";

// Product 3003 with serials S1, S2 and C in stock, and the user at a serial-number dialog opened
// as its caller opens it: given the product code and the caller's value.
class SerialDialogs : public testing::Test {
  protected:
    // The stock is laid out sorted and with a line end after the last serial, the form in which
    // PutData is expected to write it back, so an unchanged stock compares equal byte for byte.
    void SetUp() override { writeBytes(path("3003.SER"), "C\r\nS1\r\nS2\r\n"); }

    std::string path(const std::string& name) { return t->dataFolder + name; }
    // A missing file gives nullopt and an empty one an empty string. The difference matters
    // because a stock that loses its last serial must be deleted, not left empty.
    std::optional<std::string> fileBytes(const std::string& name) {
        if (!platform::fileExists(path(name))) return std::nullopt;
        return readBytes(path(name));
    }
    // Sets only what a caller hands over. The box's text, its caret and the earlier count stay as
    // the form has them, so a test that depends on those sets them itself.
    template <class Dialog>
    Dialog& prepared(const std::string& callerValue) {
        Dialog& dialog = t.app.form<Dialog>(*t);
        dialog.callerValue = callerValue;
        dialog.productCode = "3003";
        return dialog;
    }
    // Shows the dialog modally and runs `user` in it; the dialog must have closed by then.
    void show(SerialNumberDialog& dialog, const std::function<void()>& user) {
        // The user's part must be registered first, because showModal does not return until the
        // dialog has closed.
        t.driver.whenModal(dialog.name(), user);
        dialog.showModal();
        EXPECT_FALSE(dialog.visible());
    }

    TestTill t;
    // Must stay below `t`: members are constructed in the order of declaration, and this one is
    // built from the till.
    testing_support::ProductDataSet data{t};
};

TEST_F(SerialDialogs, TheBoxTakesSerialsAsTheUserTypesThem) {
    auto& dialog = prepared<GoodsReceiptSerialDialog>("2");
    EXPECT_EQ(dialog.caption(), "Sarjanumerot");
    show(dialog, [&] {
        EXPECT_EQ(t.driver.focusedName(), "torek");
        EXPECT_EQ(dialog.torek.foreColor(), ui::kWhite);
        EXPECT_EQ(dialog.torek.backColor(), ui::kBlack);
        // Tab, Esc and the list keys type nothing; Esc empties the box.
        t.driver.typeText("+a<b>\t1\rs\x1b");
        EXPECT_EQ(dialog.torek.text(), "");
        // Letters come out in upper case and Enter becomes CR LF. The lines start at 0, 6 and 10,
        // and the caret ends at 12, column 2 of the last line.
        t.driver.typeText("+ab1\rs3\r-c");
        EXPECT_EQ(dialog.torek.text(), "+AB1\r\nS3\r\n-C");
        // Up and Down walk the lines, in the same column as far as a line reaches.
        t.driver.pressKey(ui::kKeyUp);
        // Column 2 of the second line is 6 + 2 = 8, which is also that line's end. The next Up
        // keeps column 2 and lands on 0 + 2 = 2.
        EXPECT_EQ(dialog.torek.selStart(), 8);
        t.driver.pressKey(ui::kKeyUp);
        EXPECT_EQ(dialog.torek.selStart(), 2);
        t.driver.pressKey(ui::kKeyDown);
        EXPECT_EQ(dialog.torek.selStart(), 8);
        EXPECT_TRUE(dialog.visible());
        // With the caret at the very start a single Up has nowhere to go, so it leaves the box and
        // runs the check.
        dialog.torek.setSelStart(0);
        t.driver.pressKey(ui::kKeyUp);
    });
    EXPECT_EQ(way(dialog.counted), "U");
    // Two serials in and one out: 1 + 1 - 1 = 1, which replaces the caller's "2".
    EXPECT_EQ(dialog.counted.count, "1");
    EXPECT_EQ(dialog.boxCaret, 0);
    // The check posts nothing: that is the caller's PutData.
    EXPECT_EQ(fileBytes("3003.LOG"), std::nullopt);
}

// Each way out of the box: where the caret stands and what the text ends with decide.
TEST_F(SerialDialogs, TheWaysOutOfTheBox) {
    struct Case {
        const char* name;
        std::string text;
        int caret;
        std::vector<int> keys;
        const char* pois;
        std::string textAfter;
    };
    // Carets count CR and LF as one character each: in "S8\r\nS9" the last line starts at 4 and
    // ends at 6. At 6 one Down leaves, while at 4 the first Down keeps the box open and the second
    // leaves. Leaving also drops an empty last line, as the first case shows.
    const std::vector<Case> cases = {
        {"Enter on an empty last line", "S9\r\n", 4, {ui::kKeyReturn}, "D", "S9"},
        {"Enter in an empty box", "", 0, {ui::kKeyReturn}, "D", ""},
        {"Enter at the start", "S9", 0, {ui::kKeyReturn}, "D", "S9"},
        {"Down at the end", "S8\r\nS9", 6, {ui::kKeyDown}, "D", "S8\r\nS9"},
        {"Down on the only line", "S9", 1, {ui::kKeyDown}, "D", "S9"},
        {"Up at the start", "S9", 0, {ui::kKeyUp}, "U", "S9"},
        {"Up twice on the first line", "S9", 1, {ui::kKeyUp, ui::kKeyUp}, "U", "S9"},
        {"Down twice on the last line",
         "S8\r\nS9",
         4,
         {ui::kKeyDown, ui::kKeyDown},
         "D",
         "S8\r\nS9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& dialog = prepared<GoodsReceiptSerialDialog>("5");
        dialog.counted.count.clear();
        dialog.torek.setText(c.text);
        dialog.boxCaret = 0;
        show(dialog, [&] {
            // The caret is placed once the dialog is open, so that the case's position counts and
            // not the one the box opens with.
            dialog.torek.setSelStart(c.caret);
            for (const int key : c.keys) {
                // Proves that no key but the last closes the box. A failure here returns from this
                // lambda only, not from the test.
                ASSERT_TRUE(dialog.visible());
                t.driver.pressKey(key);
            }
        });
        EXPECT_EQ(way(dialog.counted), c.pois);
        EXPECT_EQ(dialog.torek.text(), c.textAfter);
        dialog.unload();
    }
}

TEST_F(SerialDialogs, GoodsReceiptChecksRemovalsAgainstTheStock) {
    struct Case {
        const char* name;
        std::string typed;
        // The warning's serial, or empty when the lines pass with the count.
        std::string refused;
        const char* count;
    };
    // A passing count is additions minus removals: "+A", "B", "-C" give 1 + 1 - 1 = 1, and two
    // removals give -2. Each removal uses up one copy in stock, so the second "-C" finds none left
    // and is refused. Lines of blanks alone count as nothing.
    const std::vector<Case> cases = {
        {"two in, one out", "+A\r\nB\r\n-C\r\n", "", "1"},
        {"blank lines skipped", "\r\n  \r\nB\r\n\r\n", "", "1"},
        {"out twice, in stock once", "-C\r\n-C", "C", ""},
        {"not in stock", "B\r\n-X\r\n", "X", ""},
        {"a blank after the sign is part of the serial", "- C", " C", ""},
        {"removals only", "-S1\r\n-S2", "", "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The till outlives the cases, so a warning from an earlier one would otherwise be taken
        // for this one's.
        t.boxes.clear();
        auto& dialog = prepared<GoodsReceiptSerialDialog>("7");
        dialog.torek.setText(c.typed);
        dialog.boxCaret = 0;
        t.driver.whenModal("cdser1", [&] {
            dialog.torek.setSelStart(0);
            t.driver.pressKey(ui::kKeyUp);
            if (c.refused.empty()) return;
            // The warning keeps the dialog open, the text without its empty last lines.
            EXPECT_TRUE(dialog.visible());
            std::string kept = c.typed;
            while (kept.ends_with("\r\n")) kept.resize(kept.size() - 2);
            EXPECT_EQ(dialog.torek.text(), kept);
            EXPECT_EQ(dialog.torek.selStart(), static_cast<int>(kept.size()));
            // The refused line would be refused again at each attempt to leave, and showModal
            // would never return. An empty box has nothing to refuse.
            dialog.torek.setText("");
            dialog.torek.setSelStart(0);
            t.driver.pressKey(ui::kKeyUp);
        });
        dialog.showModal();
        if (c.refused.empty()) {
            EXPECT_TRUE(t.boxes.shown().empty());
            EXPECT_EQ(dialog.counted.count, c.count);
        } else {
            ASSERT_FALSE(t.boxes.shown().empty());
            const ui::ShownBox& box = t.boxes.shown().front();
            EXPECT_EQ(box.prompt, " Sarjanumeroa " + c.refused + " ei voida poistaa     \r\n" +
                                      " koska sitä ei löytynyt varastokirjanpidosta."_w);
            EXPECT_EQ(box.title, " Väärä sarjanumero "_w);
            EXPECT_EQ(box.style, ui::kOkOnly + ui::kIconExclamation);
            // Left upwards from an empty box: the caller's value comes back.
            EXPECT_EQ(dialog.counted.count, "0");
        }
        dialog.unload();
    }
}

TEST_F(SerialDialogs, GoodsReceiptPostsTheMovementsInTheOrderTyped) {
    struct Case {
        const char* name;
        std::string typed;
        std::optional<std::string> stock;
        std::optional<std::string> log;
    };
    const std::string r = kReceiptReference;
    // The log keeps the order typed while the stock is written sorted. Refused removals leave no
    // trace, and without a movement no log file is created. In the last case one S1 is in stock
    // and two more come in, the first trimmed of its blanks, which makes three.
    const std::vector<Case> cases = {
        {"in, in and out", "+A\r\nB\r\n-C\r\n", "A\r\nB\r\nS1\r\nS2\r\n",
         r + "\t+\tA\r\n" + r + "\t+\tB\r\n" + r + "\t-\tC\r\n"},
        {"an empty box posts nothing", "", "C\r\nS1\r\nS2\r\n", std::nullopt},
        {"a removal not in stock posts nothing", "-X\r\n- C", "C\r\nS1\r\nS2\r\n", std::nullopt},
        {"the last serials out delete the stock", "-C\r\n-S2\r\n-S1", std::nullopt,
         r + "\t-\tC\r\n" + r + "\t-\tS2\r\n" + r + "\t-\tS1\r\n"},
        {"duplicates are added", " S1 \r\n+S1", "C\r\nS1\r\nS1\r\nS1\r\nS2\r\n",
         r + "\t+\tS1\r\n" + r + "\t+\tS1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("3003.SER"), "C\r\nS1\r\nS2\r\n");
        platform::deleteFile(path("3003.LOG"));
        auto& dialog = prepared<GoodsReceiptSerialDialog>("3");
        dialog.torek.setText(c.typed);
        dialog.PutData(kReceiptReference);
        EXPECT_EQ(fileBytes("3003.SER"), c.stock);
        EXPECT_EQ(fileBytes("3003.LOG"), c.log);
        // Depth 0 shows that PutData closed the write bracket it opened, also when it had nothing
        // to post.
        EXPECT_EQ(t->writeModeDepth, 0);
        dialog.unload();
    }
}

TEST_F(SerialDialogs, InventoryShowsTheStockAndRefusesSigns) {
    auto& dialog = prepared<InventorySerialDialog>("3");
    dialog.GetData();
    EXPECT_EQ(dialog.torek.text(), "C\r\nS1\r\nS2\r\n");
    t.driver.whenModal("cdser2", [&] {
        // The box opens with the caret behind the loaded text: 3 + 4 + 4 = 11, on the empty line
        // after S2.
        EXPECT_EQ(dialog.torek.selStart(), 11);
        t.driver.typeText("+s4\r");
        // Enter on the empty last line tries to leave downwards. The sign is refused, the empty
        // line is dropped, and the caret goes to the end of "+S4", 11 + 3 = 14.
        t.driver.typeText("\r");
        EXPECT_TRUE(dialog.visible());
        EXPECT_EQ(dialog.torek.text(), "C\r\nS1\r\nS2\r\n+S4");
        EXPECT_EQ(dialog.torek.selStart(), 14);
        // Three backspaces remove the refused serial with its sign. The first Enter opens an empty
        // line and the second tries to leave from it.
        t.driver.typeText("\b\b\b-s4\r\r");
        EXPECT_TRUE(dialog.visible());
        t.driver.typeText("\b\b\bs4\r\r");
    });
    dialog.showModal();
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    for (const ui::ShownBox& box : t.boxes.shown()) {
        EXPECT_EQ(box.prompt,
                  " Sarjanumeroille ei saa antaa etumerkkiä inventoinnin yhteydessä.  "_w);
        EXPECT_EQ(box.title, " Sarjanumerovirhe ");
    }
    EXPECT_EQ(way(dialog.counted), "D");
    // An inventory counts the lines in the box: C, S1, S2 and S4 make 4, whatever the caller's "3"
    // was.
    EXPECT_EQ(dialog.counted.count, "4");
    EXPECT_EQ(dialog.torek.text(), "C\r\nS1\r\nS2\r\nS4");
}

TEST_F(SerialDialogs, InventoryReplacesTheStockAndLogsTheDifference) {
    struct Case {
        const char* name;
        std::string typed;
        std::optional<std::string> stock;
        std::optional<std::string> log;
        bool changesStock;
    };
    const std::string r = "I000005-001\t05.03.2025";
    // The typed lines are compared with the stock regardless of order and outer blanks. Serials
    // gone are logged first and new ones after them, each group in sorted order: "gone and new"
    // logs S1 out, then A and B in, though B was typed before A. An empty box means no count was
    // made and not an empty stock, so nothing is removed.
    const std::vector<Case> cases = {
        {"the stock in another order", "S2\r\nC\r\n S1\r\n\r\n", "C\r\nS1\r\nS2\r\n", std::nullopt,
         false},
        {"an emptied box", "", "C\r\nS1\r\nS2\r\n", std::nullopt, false},
        {"gone and new", "S2\r\nB\r\nA\r\nC", "A\r\nB\r\nC\r\nS2\r\n",
         r + "\t-\tS1\r\n" + r + "\t+\tA\r\n" + r + "\t+\tB\r\n", true},
        {"all gone but one", "X", "X\r\n",
         r + "\t-\tC\r\n" + r + "\t-\tS1\r\n" + r + "\t-\tS2\r\n" + r + "\t+\tX\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("3003.SER"), "C\r\nS1\r\nS2\r\n");
        platform::deleteFile(path("3003.LOG"));
        auto& dialog = prepared<InventorySerialDialog>("3");
        dialog.torek.setText(c.typed);
        // The result tells the caller whether the stock changed; it is false exactly where the log
        // stays absent.
        EXPECT_EQ(dialog.PutData(r), c.changesStock);
        EXPECT_EQ(fileBytes("3003.SER"), c.stock);
        EXPECT_EQ(fileBytes("3003.LOG"), c.log);
        dialog.unload();
    }
}

TEST_F(SerialDialogs, TheProductSaveLogsWithTheNextInventoryVoucher) {
    t.clock->set(45'721.25);  // 05.03.2025
    {
        core::WriteModeScope save(*t);
        // After 41 the next voucher is 42, padded to six digits in the reference. The line number
        // is 001.
        core::advanceNumberSeries(*t, 3, 41);
        EXPECT_EQ(inventorySerialReference(*t), "I000042-001\t05.03.2025");
        save.commit();
    }
}

// Goods receipt on one till and a count on another, one after the other: the count starts from
// the list the receipt left.
TEST_F(SerialDialogs, TwoTillsPostingOneProductLoseNoMovement) {
    TestTill other(t, "02");
    auto& receipt = prepared<GoodsReceiptSerialDialog>("1");
    receipt.torek.setText("N1");
    receipt.PutData(kReceiptReference);
    auto& count = other.app.form<InventorySerialDialog>(*other);
    count.productCode = "3003";
    // The receipt has left C, N1, S1 and S2, so only N2 is new to the count. Compared with the
    // list from before the receipt, N1 would be logged a second time.
    count.torek.setText("C\r\nS1\r\nS2\r\nN1\r\nN2");
    count.PutData("I000001-001\t05.03.2025");
    EXPECT_EQ(fileBytes("3003.SER"), "C\r\nN1\r\nN2\r\nS1\r\nS2\r\n");
    EXPECT_EQ(fileBytes("3003.LOG"), kReceiptReference +
                                         "\t+\tN1\r\n"
                                         "I000001-001\t05.03.2025\t+\tN2\r\n");
}

}  // namespace
}  // namespace products
