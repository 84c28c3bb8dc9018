// The goods receipt window's hot keys, pressed in its fields: the drawer, the responsible seller,
// the incoming-goods note, the address label, and in the pick-up notice form the supplier state
// dialog and the pick-up notice log.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/minimal_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using namespace platform::literals;

// The colour windowKeyPress gives the supplier frame while the state dialog is open, repeated here
// because the window's own constant is local to its file.
constexpr ui::Color kStateDialogCaption = ui::rgb(0, 0, 128);

class GoodsReceiptHotKeys : public testing::Test {
  protected:
    GoodsReceiptHotKeys() {
        testing_support::openMinimalDataSet(t);
        t->app = &t.app;
        t->currentModule = '2';
        t->registry.set("Kuitit", "Laatikko", "6200");
        // Records the dialog flag as it stands during the call, so an entry of -1 shows both that
        // the dialog was asked for and that the flag was up around it.
        t.hooks.responsibleSellerDialog = [this](core::Till& till) {
            sellerAsked.push_back(till.dialogOpenFlag);
        };
    }
    GoodsReceiptWindow& w() { return t.app.form<GoodsReceiptWindow>(*t); }
    // Unloads first so that the form is designed again with no state from the case before. The
    // variant is set before the window shows because the form's captions and places depend on it
    // at load.
    void show(const std::string& variant) {
        w().unload();
        t->installationVariant = variant;
        w().show();
    }
    // A name not listed gives the product code field, so a new field must be added here before a
    // case can name it.
    ui::TextBox& field(const std::string& name) {
        if (name == "torek(0)") return w().torek[0];
        if (name == "TNIMI2") return w().TNIMI2;
        if (name == "akoodi2") return w().akoodi2;
        return w().Tkoodi2;
    }
    int drawerKicks() { return static_cast<int>(t.launcher.started.size()); }

    testing_support::TestTill t;
    std::vector<int16_t> sellerAsked;
};

// The window sees a key before the field does. Each row states whether the key still reaches the
// field and what it set off: a swallowed key never gets to the field's handler, while a Ctrl+Shift
// key other than the drawer's passes on untouched.
TEST_F(GoodsReceiptHotKeys, KeysGoingDownByFocusAndState) {
    const int ctrl = ui::kCtrlMask;
    const int shiftCtrl = ui::kShiftMask | ui::kCtrlMask;
    const int alt = ui::kAltMask;
    const struct {
        const char* name;
        int key;
        int shift;
        const char* focus;
        const char* drawerKey;  // nullptr: not set
        bool inAddress;         // the window's tag "x"
        const char* productName;
        // False for Alt even without a product: the window swallows the key first and only then
        // looks at the name.
        bool reachesField;
        int kicks;
        int sellers;
        int notes;
    } cases[] = {
        {"drawer key", 'L', shiftCtrl, "Tkoodi2", "L", false, "", false, 1, 0, 0},
        {"another Ctrl+Shift key", 'M', shiftCtrl, "Tkoodi2", "L", false, "", true, 0, 0, 0},
        {"the default drawer key is none", 'L', shiftCtrl, "Tkoodi2", nullptr, false, "", true, 0,
         0, 0},
        {"an empty drawer key is the default", 'L', shiftCtrl, "Tkoodi2", "", false, "", true, 0, 0,
         0},
        {"Ctrl itself", ui::kKeyControl, ctrl, "Tkoodi2", nullptr, false, "", false, 0, 1, 0},
        {"Ctrl with a key", 'V', ctrl, "akoodi2", nullptr, false, "", false, 0, 1, 0},
        {"Alt with no product", 'X', alt, "Tkoodi2", nullptr, false, "", false, 0, 0, 0},
        {"Alt with a product", ui::kKeyMenu, alt, "Tkoodi2", nullptr, false, "KAHVI", false, 0, 0,
         1},
        {"Ctrl in the address", ui::kKeyControl, ctrl, "torek(0)", nullptr, true, "", true, 0, 0,
         0},
        {"the drawer key in the address", 'L', shiftCtrl, "torek(0)", "L", true, "", true, 0, 0, 0},
        {"Alt in the address", 'X', alt, "torek(0)", nullptr, true, "KAHVI", true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed each time, so that a null drawerKey really means an unset value and not the one
        // left by the row before.
        t->registry.remove("Kuitit", "Avain");
        if (c.drawerKey != nullptr) t->registry.set("Kuitit", "Avain", c.drawerKey);
        show("");
        // Cleared after the window is shown, so that only what the key press causes is counted.
        t.launcher.started.clear();
        sellerAsked.clear();
        ui::TextBox& target = field(c.focus);
        target.setEnabled(true);
        ASSERT_TRUE(target.setFocus());
        w().TNIMI2.setText(c.productName);
        // Set after the focus has moved, so that the row's value stands when the key goes down,
        // whatever the focus change did to it.
        w().inSupplierText = c.inAddress;
        bool reached = false;
        // Takes the place of the field's own key handler, so the row tests the window's handling
        // alone.
        target.onKeyDown = [&](int&, int&) { reached = true; };
        int notes = 0;
        // A script is set only where the note dialog is due. The later check that none is pending
        // then proves that the dialog did open.
        if (c.notes > 0) {
            t.driver.whenModal("cdmem", [&] {
                ++notes;
                EXPECT_EQ(t->dialogOpenFlag, -1);
                t.app.findForm("cdmem")->hide();
            });
        }
        t.driver.pressKey(c.key, c.shift);
        EXPECT_EQ(reached, c.reachesField);
        EXPECT_EQ(drawerKicks(), c.kicks);
        // Compares count and flag at once: one seller expects {-1}, none expects an empty list.
        EXPECT_EQ(sellerAsked, std::vector<int16_t>(static_cast<std::size_t>(c.sellers), -1));
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(t.backend.pendingModalScripts(), 0);
        EXPECT_EQ(t->dialogOpenFlag, 0);
    }
}

// Space would toggle a check box that has the focus. With Ctrl held the window swallows it first,
// so the box stays checked and only the seller dialog is asked for.
TEST_F(GoodsReceiptHotKeys, CtrlInThePassiveBoxLeavesItAsItWas) {
    show("");
    ui::CheckBox& box = w().Chkp[0];
    box.setEnabled(true);
    box.setVisible(true);
    ASSERT_TRUE(box.setFocus());
    box.setValue(ui::kChecked);
    t.driver.pressKey(ui::kKeySpace, ui::kCtrlMask);
    EXPECT_EQ(box.value(), ui::kChecked);
    EXPECT_EQ(sellerAsked, std::vector<int16_t>{-1});
}

// The label is printed when the key goes up, and windowKeyUp does not look at inSupplierText. So
// it works in the address field too, where the keys handled on going down are left to the field.
TEST_F(GoodsReceiptHotKeys, PrintScreenPrintsTheAddressAsALabelFromAnyField) {
    t->registry.set("Argox", "Portti", "USB1");
    show("");
    w().torek[0].setText("  TUKKU OY\r\nKATU 1  ");
    for (const char* name : {"Tkoodi2", "torek(0)"}) {
        SCOPED_TRACE(name);
        // Without this the second field could pass on the job file written for the first.
        platform::deleteFile(t->programFolder + "argox.txt");
        ui::TextBox& target = field(name);
        target.setEnabled(true);
        ASSERT_TRUE(target.setFocus());
        w().inSupplierText = std::string(name) == "torek(0)";
        t.driver.pressKey(ui::kKeySnapshot);
        const std::string path = t->programFolder + "argox.txt";
        const std::string job =
            platform::fileExists(path) ? testing_support::readBytes(path) : std::string();
        EXPECT_NE(job.find("TUKKU OY\r\n"), std::string::npos) << job;
        // The line break right after "KATU 1" shows that the two trailing blanks of the block were
        // trimmed before printing.
        EXPECT_NE(job.find("KATU 1\r\n"), std::string::npos) << job;
    }
}

// Goes through the state dialog key, then the log key, then both keys with the variant switched
// off.
TEST_F(GoodsReceiptHotKeys, ThePickUpNoticeKeys) {
    std::vector<std::string> calls;
    t.hooks.switchModule = [&](core::Till&, int16_t job) {
        calls.push_back("switch " + std::to_string(job));
    };
    t.hooks.preparePickupNoticeLog = [&](core::Till&) { calls.push_back("view 901"); };
    t.hooks.runChosenReport = [&](core::Till&, const std::string& kind, const std::string& number) {
        // Notes the supplier field at the moment the report runs, so that the "*" must already be
        // filled in by then.
        calls.push_back("run " + kind + " " + number + " " + w().akoodi2.text());
    };
    show("ZUZEDIZ");
    // Emptied after it has the focus, so that any text found later was typed by the test.
    const auto focusCode = [&] {
        w().Tkoodi2.setEnabled(true);
        EXPECT_TRUE(w().Tkoodi2.setFocus()) << w().Tkoodi2.visible() << t.driver.focusedName();
        w().Tkoodi2.setText("");
    };

    // "§" with a supplier shows its state dialog under a dark blue frame caption.
    for (const char* code : {"100", "", "*"}) {
        SCOPED_TRACE(code);
        w().akoodi2.setText(code);
        focusCode();
        const ui::Color caption = w().toFrame.foreColor();
        int shown = 0;
        // Only "100" opens the dialog: an empty code and "*" both sort before "0", where
        // windowKeyPress turns back.
        if (*code != '\0' && *code != '*') {
            t.driver.whenModal("cdmemo", [&] {
                ++shown;
                EXPECT_EQ(w().toFrame.foreColor(), kStateDialogCaption);
                t.driver.pressKey(ui::kKeyEscape);
            });
        }
        // Right has taken the first-key mark away: back from the dialog it is not set again.
        t.driver.pressKey(ui::kKeyRight);
        ASSERT_EQ(t->replaceOnFirstKey, core::TypeOver::None);
        t.driver.typeText("§"_w);
        EXPECT_EQ(shown, std::string(code) == "100" ? 1 : 0);
        EXPECT_EQ(w().toFrame.foreColor(), caption);
        // Still empty, because the window sets the character to 0 before the field can take it.
        EXPECT_EQ(platform::trimRight(w().Tkoodi2.text()), "");
        EXPECT_EQ(t.driver.focusedName(), "Tkoodi2");
        EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::None);
        EXPECT_EQ(t.backend.pendingModalScripts(), 0);
    }

    // "½" prints the pick-up notice log, of every supplier when none is given.
    w().akoodi2.setText(" ");
    focusCode();
    t.driver.typeText("½"_w);
    // The blank supplier has become "*", and the reports module is switched to before the log is
    // prepared and run.
    EXPECT_EQ(calls, (std::vector<std::string>{"switch 4", "view 901", "run 9 901 *"}));
    EXPECT_EQ(platform::trimRight(w().Tkoodi2.text()), "");

    // Outside the pick-up notice form both are characters like any other.
    calls.clear();
    // The window is not loaded again: windowKeyPress reads the variant at each key, so the change
    // works at once. A real supplier is given next, so that only the variant can keep the dialog
    // away.
    t->installationVariant = "";
    w().akoodi2.setText("100");
    focusCode();
    t.driver.typeText("§½"_w);
    EXPECT_EQ(w().Tkoodi2.text(), "§½"_w);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace goodsin
