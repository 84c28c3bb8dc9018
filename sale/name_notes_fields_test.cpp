/*
 * Drives the name and the notes of the sale line with simulated keys and checks text, caret,
 * focus, message boxes and the stored product. A test shows a fresh product with show(), puts the
 * focus in a field and presses keys; the record number show() returns lets it compare what the
 * product file holds with what the box shows. Tables of cases run in one window, and in all but
 * the caret walk of the first test each row starts from a newly shown product.
 */
#include "sale/name_notes_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/sale_line_entry.h"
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

// Shares its name with the class that handles the fields; both are in unnamed namespaces of
// separate source files, so they do not clash.
class NameAndNotes : public testing::Test, protected testing_support::SaleLineTill {
  protected:
    // The product shown as the next line; returns its record number.
    int32_t show(const std::string& name, const std::string& notes = "",
                 const char* price = "10.00") {
        // The code is counted up before use, so the products of a test are 1001, 1002 and so on,
        // and no two of them share a code. The price must be a text that Currency::parse accepts,
        // as its result is dereferenced at once.
        ProductRecord product = sampleProduct(std::to_string(++lastCode), name);
        product.notes = notes;
        product.salesPrice = *Currency::parse(price);
        const int32_t record = data.addAndFind(product);
        products::showFoundItem(*t);
        return record;
    }
    std::string storedNotes(int32_t record) {
        // Trailing blanks are cut, so the cases can state the expected notes without them.
        return platform::trimRight(data.storedProduct(record).notes.view());
    }

    int lastCode = 1000;
};

TEST_F(NameAndNotes, TheStoredNameStaysInFrontOfWhatIsTyped) {
    show("KAHVI");
    w().Tnimi.setFocus();
    EXPECT_EQ(w().Tnimi.selStart(), 5);
    EXPECT_EQ(w().ohje.caption().find("INFO : "), 3u);

    // Typing over the whole name puts the stored name back in front at once.
    w().Tnimi.setSelStart(0);
    w().Tnimi.setSelLength(5);
    // "X" replaces the selected name and is lost when the shorter text is turned back into "KAHVI"
    // with the caret at its end. "Y" and "Z" are then ordinary additions.
    type("xyz");
    EXPECT_EQ(w().Tnimi.text(), "KAHVIYZ");

    struct Case {
        const char* step;
        int key;
        const char* text;
        int caret;
    };
    w().Tnimi.setText("KAHVI 12");
    // The rows are one continuous walk, each starting where the last one ended. From caret 8
    // Backspace and two Lefts reach 5, the end of "KAHVI"; there Left and Backspace do nothing,
    // and the added " 1" survives until Esc.
    const Case cases[] = {
        {"Backspace after the name", ui::kKeyBack, "KAHVI 1", 7},
        {"Left after the name", ui::kKeyLeft, "KAHVI 1", 6},
        {"Left to the end of the name", ui::kKeyLeft, "KAHVI 1", 5},
        {"Left at the end of the name", ui::kKeyLeft, "KAHVI 1", 5},
        {"Backspace at the end of the name", ui::kKeyBack, "KAHVI 1", 5},
        {"Esc", ui::kKeyEscape, "KAHVI", 5},
    };
    w().Tnimi.setSelStart(8);
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(w().Tnimi.text(), c.text) << c.step;
        EXPECT_EQ(w().Tnimi.selStart(), c.caret) << c.step;
    }
    // A click may not leave the caret inside the stored name either: from 1 it is sent to 5.
    w().Tnimi.setSelStart(1);
    EXPECT_TRUE(t.driver.click(w().Tnimi));
    EXPECT_EQ(w().Tnimi.selStart(), 5);
    EXPECT_EQ(focused(), "Tnimi");
}

TEST_F(NameAndNotes, EnterGoesWhereTheLineStillNeedsInput) {
    struct Case {
        const char* name;
        const char* price;
        const char* listPrice;
        const char* discount;
        const char* focus;
    };
    // "KAHVI" has no "/" at its end and goes to the notes. The last two rows differ from the
    // second only in the amounts: list price 0 with a discount of 5 asks for the list price, while
    // the same without a discount goes to the quantity. A nullptr leaves the field as the product
    // display filled it.
    const Case cases[] = {
        {"KAHVI", "10.00", nullptr, nullptr, "mpanot"},
        {"KORJAUS/", "10.00", nullptr, nullptr, "Mkpl"},
        {"KORJAUS/", "0", nullptr, nullptr, "Mhinta"},
        {"KORJAUS/", "10.00", "0", "5", "ovhtxt"},
        {"KORJAUS/", "10.00", "0", "", "Mkpl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.price);
        show(c.name, "", c.price);
        // Set after show(), so that displaying the product does not overwrite them.
        if (c.listPrice != nullptr) w().ovhtxt.setText(c.listPrice);
        if (c.discount != nullptr) w().ale.setText(c.discount);
        w().Tnimi.setFocus();
        type("abc");
        EXPECT_EQ(w().Tnimi.text(), std::string(c.name) + "ABC");
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), c.focus);
        // Holds for every row: the flag is off for the plain name and cleared by Enter for the
        // others.
        EXPECT_EQ(w().serialAwaited(), false);
    }
}

TEST_F(NameAndNotes, UpEmptiesTheNameAndReturnsToTheCode) {
    show("KAHVI");
    w().Tnimi.setFocus();
    press(ui::kKeyUp);
    EXPECT_EQ(w().Tnimi.text(), "");
    EXPECT_EQ(w().storedLineName(), "");
    EXPECT_EQ(platform::trim(w().Tkoodi0.text()), "");
    EXPECT_EQ(focused(), "Tkoodi0");

    // With a line of the voucher selected, the line comes back into the fields.
    show("TEE");
    enterSaleLine(*t);
    show("MUKI");
    w().setSelectedLine(1);
    w().Tnimi.setFocus();
    press(ui::kKeyUp);
    EXPECT_EQ(platform::trim(w().recalledLineCode()), "1002");
    EXPECT_EQ(w().Tnimi.text(), "TEE");
    EXPECT_EQ(focused(), "Tkoodi0");
}

TEST_F(NameAndNotes, TabAndQuestionMarkHandOverToTheReferenceCapture) {
    struct Case {
        const char* what;
        int key;
        int shift;
    };
    // The three rows take different ways in the code: Tab is caught as a key, Ctrl+B arrives as
    // character 2, and Shift with the plus key types "?" on a Finnish keyboard.
    const Case cases[] = {
        {"Tab", ui::kKeyTab, 0},
        {"character 2", 'B', ui::kCtrlMask},
        {"?", ui::kKeyPlus, ui::kShiftMask},
    };
    for (const Case& c : cases) {
        show("KAHVI");
        // Disabled first, to show that the hand-over itself enables the field.
        w().pkoodi.setEnabled(false);
        w().Tnimi.setFocus();
        press(c.key, c.shift);
        EXPECT_TRUE(w().pkoodi.enabled()) << c.what;
        EXPECT_EQ(focused(), "pkoodi") << c.what;
        EXPECT_EQ(w().Tnimi.text(), "KAHVI") << c.what;
    }
}

TEST_F(NameAndNotes, AnAppendedReferenceNumberMustBeValid) {
    struct Case {
        const char* setting;
        const char* appended;
        bool refused;
    };
    // The check digit of 1234 with the weights 7, 3, 1 from the right: 28 + 9 + 2 + 7 = 46, and 4
    // more make 50, so 12344 is valid and 12345 is not. The last row has the service off and lets
    // the wrong number pass.
    const Case cases[] = {
        {"731", " 12345", true},
        {"731", " 12344", false},
        {"731", "", false},
        {"", " 12345", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + c.appended);
        t.registry->set("Asiakas", "Viitepalvelu", c.setting);
        show("LASKU");
        w().Tnimi.setFocus();
        type(c.appended);
        // The result is dropped on purpose, so that the later call reports only the boxes that
        // Enter brings up.
        newBoxes();
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), c.refused ? "Tnimi" : "mpanot");
        EXPECT_EQ(newBoxes(), c.refused ? std::vector<std::string>{numberedPrompt(146)}
                                        : std::vector<std::string>{});
        if (c.refused) {
            // Esc brings the stored name back, and the field can be left.
            press(ui::kKeyEscape);
            press(ui::kKeyReturn);
            EXPECT_EQ(focused(), "mpanot");
        }
    }
}

TEST_F(NameAndNotes, TheNotesAreWalkedLineByLineAndSavedGoingForward) {
    struct Case {
        const char* what;
        const char* notes;
        int caret;
        int key;
        const char* focus;
        const char* text;
        bool saved;
    };
    // The positions count CR and LF as two characters: in "AB\r\nCD" the second line starts at 4
    // and the text ends at 6. Only the ways forward save, so Up and Esc leave the product's notes
    // as they were, even though Esc has emptied the box.
    const Case cases[] = {
        {"Enter in the middle", "ABCD", 2, ui::kKeyReturn, "mpanot", "AB\r\nCD", false},
        {"Enter after an empty last line", "AB\r\n", 4, ui::kKeyReturn, "ovhtxt", "AB", true},
        {"Enter at the start", "AB\r\nCD", 0, ui::kKeyReturn, "ovhtxt", "AB\r\nCD", true},
        {"Down on the first line", "AB\r\nCD", 1, ui::kKeyDown, "mpanot", "AB\r\nCD", false},
        {"Down on the last line", "AB\r\nCD", 4, ui::kKeyDown, "ovhtxt", "AB\r\nCD", true},
        {"Down at the end", "AB\r\nCD", 6, ui::kKeyDown, "ovhtxt", "AB\r\nCD", true},
        {"Down in one line", "ABCD", 1, ui::kKeyDown, "ovhtxt", "ABCD", true},
        {"Down in no notes", "", 0, ui::kKeyDown, "ovhtxt", "", true},
        {"Up on the second line", "AB\r\nCD", 5, ui::kKeyUp, "mpanot", "AB\r\nCD", false},
        {"Up on the first line", "AB\r\nCD", 1, ui::kKeyUp, "Tnimi", "AB\r\nCD", false},
        {"Up at the start", "AB", 0, ui::kKeyUp, "Tnimi", "AB", false},
        {"Esc", "AB", 1, ui::kKeyEscape, "mpanot", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "VANHA" is what the product keeps until a save, and no row types it, so finding it
        // afterwards proves that nothing was written.
        const int32_t record = show("KAHVI", "VANHA");
        w().mpanot.setFocus();
        EXPECT_EQ(w().mpanot.selStart(), 0);
        w().mpanot.setText(c.notes);
        w().mpanot.setSelStart(c.caret);
        press(c.key);
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(w().mpanot.text(), c.text);
        EXPECT_EQ(storedNotes(record), c.saved ? c.text : "VANHA");
    }
    // Up from the second line lands in the first one, in the same column.
    w().mpanot.setFocus();
    w().mpanot.setText("ABC\r\nDE");
    // The second line starts at 5, so 7 is its column 2, which is position 2 in the first line.
    w().mpanot.setSelStart(7);
    press(ui::kKeyUp);
    EXPECT_EQ(w().mpanot.selStart(), 2);
    EXPECT_EQ(focused(), "mpanot");
}

TEST_F(NameAndNotes, TheNotesAreTypedUpperCaseUpTo200Characters) {
    show("KAHVI");
    w().mpanot.setFocus();
    // The Enter in the middle is stored as CR LF, one typed character becoming two.
    type("tuore\r2026");
    EXPECT_EQ(w().mpanot.text(), "TUORE\r\n2026");
    // Blanks at the ends do not count towards the limit: the text has 202 characters but 200
    // without them, so "b" is refused. Backspace at 201 takes away an "A", and the next "b" fits
    // in before the last blank.
    w().mpanot.setText(" " + std::string(200, 'A') + " ");
    w().mpanot.setSelStart(201);
    type("b");
    EXPECT_EQ(w().mpanot.text().size(), 202u);
    press(ui::kKeyBack);
    EXPECT_EQ(w().mpanot.text().size(), 201u);
    type("b");
    EXPECT_EQ(platform::trim(w().mpanot.text()).back(), 'B');
    // Enter at the start is not typed: it leaves the field.
    w().mpanot.setText("X");
    w().mpanot.setSelStart(0);
    type("\r");
    EXPECT_EQ(focused(), "ovhtxt");
}

TEST_F(NameAndNotes, TheBoxMakesRoomForTheIncomingGoodsLine) {
    show("KAHVI", "AB");
    w().keepIncomingGoodsNote(true);
    w().mes.setVisible(true);
    w().mpanot.setFocus();
    EXPECT_EQ(w().mpanot.height(), 780);
    EXPECT_FALSE(w().mes.visible());
    // The focus is moved directly rather than with a key, so the trimming, the caret reset and the
    // new height all come from losing the focus.
    w().mpanot.setText("AB\r\n\r\n\r\n");
    w().mpanot.setSelStart(2);
    w().ovhtxt.setFocus();
    EXPECT_EQ(w().mpanot.text(), "AB");
    EXPECT_EQ(w().mpanot.selStart(), 0);
    EXPECT_EQ(w().mpanot.height(), 520);
    EXPECT_TRUE(w().mes.visible());

    // Without a note the box stays tall, and the line hidden on entering is not shown again on
    // leaving.
    w().keepIncomingGoodsNote(false);
    w().mpanot.setFocus();
    w().ovhtxt.setFocus();
    EXPECT_EQ(w().mpanot.height(), 780);
    EXPECT_FALSE(w().mes.visible());
}

}  // namespace
}  // namespace sale
