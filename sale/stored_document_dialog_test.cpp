/*
 * Drives the dialog through its key handling and checks which file names end up in List2. Shown
 * fills the lists as a caller would and selects the first row; show() then registers the cashier's
 * keys and opens the dialog, and taken() reads the result back. One further test checks the load:
 * position, colours and caption.
 */
#include "sale/stored_document_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using testing_support::TestTill;

// The dialog as the stored-document take-over shows it: three orders, the first row selected.
struct Shown {
    explicit Shown(TestTill& t) : t(t) {
        StoredDocumentDialog& d = dialog();
        d.tlist.clear();
        d.List2.clear();
        // The file names are in ascending order, so the sorted List1 keeps each at the index of
        // its row.
        const std::vector<std::pair<std::string, std::string>> rows = {
            {"   00012  01.02.2026  viikko 6", "T0012.0BT"},
            {"   00013  03.02.2026  heti", "T0013.0BT"},
            {"   00014  04.02.2026  maaliskuu", "T0014.0BT"},
        };
        for (const auto& [row, file] : rows) {
            d.tlist.addItem(row);
            d.List1.addItem(file);
        }
        d.tlist.setListIndex(0);
    }
    StoredDocumentDialog& dialog() { return t.app.form<StoredDocumentDialog>(); }
    std::vector<std::string> taken() {
        std::vector<std::string> files;
        for (int row = 0; row < dialog().List2.listCount(); ++row)
            files.push_back(dialog().List2.list(row));
        return files;
    }
    // Shows the dialog with what the cashier does in it.
    void show(const std::function<void()>& cashier) {
        // Registered first, because showModal() does not return until the keys have hidden the
        // dialog.
        t.driver.whenModal("cdtil", cashier);
        dialog().showModal();
    }

    TestTill& t;
};

TEST(StoredDocumentDialog, MarksAndTakesTheRows) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::vector<std::string> taken;
    };
    // In the second case Space marks row 0, two Downs pass over row 1 without marking it, and 60
    // marks row 2 and takes, which leaves T0013.0BT out.
    const std::vector<Case> cases = {
        {"Enter takes the selected row", {ui::kKeyReturn}, {"T0012.0BT"}},
        {"with the rows marked before",
         {ui::kKeySpace, ui::kKeyDown, ui::kKeyDown, 60},
         {"T0012.0BT", "T0014.0BT"}},
        {"a second key unmarks",
         {ui::kKeySpace, ui::kKeySpace, ui::kKeyDown, ui::kKeyLessGreater},
         {"T0013.0BT"}},
        {"a marked row taken by Enter stays marked", {ui::kKeySpace, 62}, {"T0012.0BT"}},
        {"Esc takes nothing", {ui::kKeySpace, ui::kKeyDown, ui::kKeySpace, ui::kKeyEscape}, {}},
    };
    for (const Case& c : cases) {
        TestTill t;
        Shown shown(t);
        // Must be gone in each case: taking clears List2 before it fills it, and Esc clears it
        // too.
        shown.dialog().List2.addItem("left over");
        shown.show([&] {
            for (int key : c.keys) t.driver.pressKey(key);
        });
        EXPECT_FALSE(shown.dialog().visible()) << c.what;
        EXPECT_EQ(shown.taken(), c.taken) << c.what;
    }
}

TEST(StoredDocumentDialog, TypedCharactersNeitherMoveNorMark) {
    TestTill t;
    Shown shown(t);
    shown.show([&] {
        t.driver.typeText("0");
        EXPECT_EQ(shown.dialog().tlist.listIndex(), 0);
        // The key itself marks, as any key does; its character does nothing more.
        EXPECT_EQ(shown.dialog().tlist.list(0), "X  00012  01.02.2026  viikko 6");
        // A second key on the same row toggles the mark off again.
        t.driver.typeText("x");
        EXPECT_EQ(shown.dialog().tlist.list(0), "   00012  01.02.2026  viikko 6");
        EXPECT_EQ(shown.dialog().tlist.listIndex(), 0);
        t.driver.pressKey(ui::kKeyEscape);
    });
    EXPECT_TRUE(shown.taken().empty());
}

TEST(StoredDocumentDialog, CentresOnTheMainWindowInBlackOnWhite) {
    TestTill t;
    core::MainWindow& main = core::mainWindow(*t);
    // The main window is placed before the dialog is first asked for, since the dialog centres
    // itself when it loads.
    main.move(600, 300, 12000, 9000);
    StoredDocumentDialog& dialog = t.app.form<StoredDocumentDialog>();
    EXPECT_EQ(dialog.left(), 600 + (12000 - dialog.width()) / 2);
    EXPECT_EQ(dialog.top(), 300 + (9000 - dialog.height()) / 2);
    EXPECT_EQ(dialog.tlist.backColor(), ui::kWhite);
    EXPECT_EQ(dialog.tlist.foreColor(), ui::kBlack);
    EXPECT_EQ(dialog.caption(), "Merkitse toimitettavat tilaukset");
}

}  // namespace
}  // namespace sale
