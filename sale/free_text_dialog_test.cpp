/*
 * Runs the free-text dialog as a cashier would and compares the text it returns. The helper ask()
 * fills the field, registers the keys to press and then opens the dialog, which blocks until one
 * of those keys hides it. Checks on the open dialog therefore have to sit inside the registered
 * callback.
 */
#include "sale/free_text_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

// The dialog asked from the sale window, with what the cashier does in it; returns its answer.
std::string ask(TestTill& t, const std::string& shownText, const std::function<void()>& cashier) {
    t->currentModule = '0';
    saleWindow(*t).show();
    // This is the same form that askFreeTextLine shows later, so the text is already there when
    // the field gains focus.
    t.app.form<FreeTextDialog>(*t).kysytxt.setText(shownText);
    // Registered before the dialog opens, because nothing after the modal call runs until the
    // dialog is hidden.
    t.driver.whenModal("cdtxt", cashier);
    return askFreeTextLine(*t);
}

TEST(FreeTextDialog, TheCashiersKeysMakeTheLine) {
    struct Case {
        const char* what;
        const char* shown;
        std::function<void(TestTill&)> keys;
        const char* answer;
    };
    const auto typed = [](const char* text) {
        return [text](TestTill& t) { t.driver.typeText(platform::w(text)); };
    };
    const std::vector<Case> cases = {
        {"Enter keeps the typed text, upper case", "", typed("hyvää joulua\r"), "HYVÄÄ JOULUA"},
        {"Down keeps it too", "",
         [](TestTill& t) {
             t.driver.typeText("abc");
             t.driver.pressKey(ui::kKeyDown);
         },
         "ABC"},
        {"the first key replaces the text shown", "VANHA", typed("uusi\r"), "UUSI"},
        {"Right keeps it for editing, the caret moved on", "VANHA",
         [](TestTill& t) {
             // Gaining focus puts the caret at 0 and Right moves it to 1, so the x lands behind
             // the V.
             t.driver.pressKey(ui::kKeyRight);
             t.driver.typeText("x\r");
         },
         "VXANHA"},
        {"Esc enters nothing", "", typed("abc\x1b"), ""},
        {"Up enters nothing even after typing", "",
         [](TestTill& t) {
             t.driver.typeText("abc");
             t.driver.pressKey(ui::kKeyUp);
         },
         ""},
        {"the search keys' characters are refused", "", typed("a<b>c\r"), "ABC"},
    };
    for (const Case& c : cases) {
        // A fresh till for each case, since the dialog keeps its text between calls.
        TestTill t;
        EXPECT_EQ(ask(t, c.shown, [&] { c.keys(t); }), platform::w(c.answer)) << c.what;
    }
}

TEST(FreeTextDialog, TakesAtMost36CharactersAndBackspaceStillWorks) {
    TestTill t;
    const std::string full(36, 'A');
    const std::string answer = ask(t, "", [&] {
        FreeTextDialog& dialog = t.app.form<FreeTextDialog>(*t);
        EXPECT_EQ(t->lastFieldHelp, 159);
        // Checked while the dialog is open, because losing the focus turns the field white again.
        EXPECT_EQ(dialog.kysytxt.backColor(), ui::kBlack);
        // The 37th character is refused. Backspace then leaves 35, the C fills the last place and
        // the D is refused in turn.
        t.driver.typeText(full + "B");
        EXPECT_EQ(dialog.kysytxt.text(), full);
        t.driver.typeText("\b");
        t.driver.typeText("CD");
        EXPECT_EQ(dialog.kysytxt.text(), std::string(35, 'A') + "C");
        t.driver.typeText("\r");
    });
    EXPECT_EQ(answer, std::string(35, 'A') + "C");

    // A text put there longer than a line (a stored row) is cut as the field is entered.
    TestTill u;
    EXPECT_EQ(ask(u, std::string(40, 'B') + "  ", [&] { u.driver.pressKey(ui::kKeyReturn); }),
              std::string(36, 'B'));
}

TEST(FreeTextDialog, CentresOnTheMainWindow) {
    TestTill t;
    core::MainWindow& main = core::mainWindow(*t);
    // The main window is placed before the dialog is created, because the dialog centres itself
    // when it loads. With its designed size of 6900 by 1350, left comes to 3150 and top to 4125.
    main.move(600, 300, 12000, 9000);
    FreeTextDialog& dialog = t.app.form<FreeTextDialog>(*t);
    EXPECT_EQ(dialog.caption(), "Vapaamuotoinen rivi");
    EXPECT_EQ(dialog.Label1.caption(), "Tekstirivi");
    EXPECT_EQ(dialog.left(), 600 + (12000 - dialog.width()) / 2);
    EXPECT_EQ(dialog.top(), 300 + (9000 - dialog.height()) / 2);
}

}  // namespace
}  // namespace sale
