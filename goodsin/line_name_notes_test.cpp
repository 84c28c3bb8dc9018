#include "goodsin/line_name_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/product_note_save.h"
#include "platform/text.h"
#include "tests/support/fresh_start.h"
#include "tests/support/goods_code_till.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using testing_support::numberedPrompt;
using testing_support::sampleProduct;

constexpr double kLater = 46005.5;

// Product 1001 "TUOTE 1001" with the note "VANHA" taken into a goods-receipt line, the focus on
// its name.
class LineNameNotes : public testing::Test, public testing_support::GoodsCodeTill {
  protected:
    LineNameNotes() {
        products::ProductRecord product = sampleProduct("1001", "TUOTE 1001");
        product.notes = "VANHA";
        record_ = data.addProduct(product);
        codeField();
        type("1001\r");
        EXPECT_TRUE(w().TNIMI2.setFocus());
    }
    std::string name() { return w().TNIMI2.text(); }
    std::string notes() { return w().mpanot.text(); }
    products::ProductRecord stored() { return data.storedProduct(record_); }
    std::string itemFile() { return testing_support::readBytes(t->dataFolder + "DALMO.002"); }

    int32_t record_ = 0;
};

TEST_F(LineNameNotes, OnlyAnAdditionCanBeTypedAfterTheStoredName) {
    EXPECT_EQ(t->lastFieldHelp, 13);
    EXPECT_EQ(w().TNIMI2.selStart(), 10);
    type("/sarja 12");
    EXPECT_EQ(name(), "TUOTE 1001/SARJA 12");
    // Backspace and Left stop at the end of the stored name.
    for (int i = 0; i < 12; ++i) press(ui::kKeyBack);
    EXPECT_EQ(name(), "TUOTE 1001");
    press(ui::kKeyLeft);
    EXPECT_EQ(w().TNIMI2.selStart(), 10);
    // A change inside the stored name is undone at once.
    w().TNIMI2.setSelStart(2);
    type("x");
    EXPECT_EQ(name(), "TUOTE 1001");
    EXPECT_EQ(w().TNIMI2.selStart(), 10);
    w().TNIMI2.setSelStart(3);
    EXPECT_TRUE(t.driver.click(w().TNIMI2));
    EXPECT_EQ(w().TNIMI2.selStart(), 10);
    // 36 characters in all; Enter, "<", ">" and "?" are not typed.
    type("<>?abcdefghijklmnopqrstuvwxyz0123456789");
    EXPECT_EQ(name(), "TUOTE 1001ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    press(ui::kKeyEscape);
    EXPECT_EQ(name(), "TUOTE 1001");
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "mpanot");
    EXPECT_TRUE(w().TNIMI2.setFocus());
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "mpanot");

    // The addition is the voucher's: the product keeps its name.
    EXPECT_TRUE(w().TNIMI2.setFocus());
    type("X");
    const std::string before = itemFile();
    w().inframe.setCaption("Muu Oy");
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_EQ(platform::trim(w().Tkoodi2.text()), "");
    EXPECT_EQ(w().inframe.caption(), "Toimittaa");
    EXPECT_EQ(itemFile(), before);
}

TEST_F(LineNameNotes, TheNoteTakesLinesAndIsSavedOnTheWayForward) {
    t.clock->set(kLater);
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), "mpanot");
    EXPECT_EQ(t->lastFieldHelp, 102);
    EXPECT_EQ(w().mpanot.height(), 780);
    EXPECT_EQ(w().mpanot.selStart(), 0);
    // Enter at the start saves (nothing changed: nothing written) and goes on.
    const std::string before = itemFile();
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "osto(3)");
    EXPECT_EQ(itemFile(), before);

    // Enter inside the text breaks the line; at the end of an empty last line it saves.
    press(ui::kKeyUp);
    ASSERT_EQ(focused(), "mpanot");
    w().mpanot.setSelStart(5);
    type("\rb p=6");
    EXPECT_EQ(notes(), "VANHA\r\nB P=6");
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "mpanot");
    EXPECT_EQ(notes(), "VANHA\r\nB P=6\r\n");
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "osto(3)");
    // Stored without the empty last line, which the field drops too.
    EXPECT_EQ(notes(), "VANHA\r\nB P=6");
    EXPECT_EQ(platform::trimRight(stored().notes.view()), "VANHA\r\nB P=6");
    EXPECT_EQ(stored().lastTouchedAt, kLater);
    EXPECT_EQ(t->currentProduct.notes.view(), stored().notes.view());
}

TEST_F(LineNameNotes, UpAndDownMoveInsideTheNoteAndLeaveItWhenTheCaretStays) {
    w().mpanot.setFocus();
    w().mpanot.setText("AB\r\nCD");
    // Down on the first line moves; on the last line a second Down leaves, saving.
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "mpanot");
    EXPECT_EQ(w().mpanot.selStart(), 4);
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "osto(3)");
    EXPECT_EQ(platform::trimRight(stored().notes.view()), "AB\r\nCD");

    // Up from the last line moves, from the first line leaves for the name, saving nothing.
    w().mpanot.setFocus();
    w().mpanot.setText("AB\r\nCD\r\nEF");
    w().mpanot.setSelStart(9);
    press(ui::kKeyUp);
    EXPECT_EQ(w().mpanot.selStart(), 5);
    press(ui::kKeyUp);
    EXPECT_EQ(w().mpanot.selStart(), 1);
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "TNIMI2");
    EXPECT_EQ(platform::trimRight(stored().notes.view()), "AB\r\nCD");
    // Leaving drops the empty last lines; Esc empties the note.
    w().mpanot.setFocus();
    w().mpanot.setText("AB\r\n\r\n");
    w().TNIMI2.setFocus();
    EXPECT_EQ(notes(), "AB");
    w().mpanot.setFocus();
    press(ui::kKeyEscape);
    EXPECT_EQ(notes(), "");
}

TEST_F(LineNameNotes, TheNoteStopsAt200CharactersAndGivesRoomToTheIncomingGoodsLine) {
    w().mpanot.setFocus();
    w().mpanot.setText(std::string(199, 'A'));
    w().mpanot.setSelStart(199);
    type("bc<>");
    EXPECT_EQ(notes(), std::string(199, 'A') + "B");
    press(ui::kKeyBack);
    EXPECT_EQ(notes(), std::string(199, 'A'));

    w().keepIncomingGoodsNote(true);
    w().TNIMI2.setFocus();
    EXPECT_EQ(w().mpanot.height(), 520);
    EXPECT_TRUE(w().mes.visible());
    w().mpanot.setFocus();
    EXPECT_EQ(w().mpanot.height(), 780);
    EXPECT_FALSE(w().mes.visible());
}

// Another till removed the product meanwhile: the note cannot be saved, the line stays.
TEST_F(LineNameNotes, ANoteOfAProductNoLongerInTheRegisterIsNotSaved) {
    w().mpanot.setFocus();
    type("UUSI");
    w().Tkoodi2.setText("9999");
    const std::string before = itemFile();
    press(ui::kKeyDown);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(3)});
    EXPECT_EQ(focused(), "mpanot");
    EXPECT_EQ(itemFile(), before);
    EXPECT_FALSE(saveProductNoteFromGoodsReceipt(*t, "9999", "X"));
    EXPECT_EQ(itemFile(), before);
}

TEST_F(LineNameNotes, ANoteSaveIsWholeOrNotAtAll) {
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            saveProductNoteFromGoodsReceipt(*t, "1001", "UUSI HUOMAUTUS");
        },
        [&] { return testing_support::freshStartIsQuiet(t); },
        [](const std::string& file) { return file.rfind("DALMO.", 0) == 0; });
    EXPECT_GT(table.points, 0);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace goodsin
