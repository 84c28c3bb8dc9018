// The supplier header of the goods receipt walked by keys: the code field, taking a supplier by
// each road, numbering, the address part's fields in their order and the end of the header.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "tests/support/minimal_data_set.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace goodsin {
namespace {

using namespace platform::literals;
using testing_support::numberedPrompt;

// The two heights of toFrame the tests compare: closed to the code field, and with the address
// part open.
constexpr int kHeaderCollapsed = 1150;
constexpr int kHeaderExpanded = 6330;

// The goods receipt window over a data set holding the supplier "100" (address "TUKKU OY" and a
// street, group "*").
class SupplierHeaderWalk : public testing::Test {
  protected:
    // The supplier is stored through the form, as the window itself does it, and the fields are
    // then emptied, so a value a test sees later has come from the record. The focus goes to
    // Tkoodi2 first so that setting it on akoodi2 really enters the field and runs its got-focus
    // handler.
    SupplierHeaderWalk() {
        testing_support::openMinimalDataSet(t);
        testing_support::writeNumberedMessages(*t);
        t->app = &t.app;
        t->currentModule = '2';
        // A switch of module is only noted in jobs, so a test can see which one was asked for
        // while the window stays open.
        t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        w().show();
        w().akoodi2.setText("100");
        w().torek[0].setText("TUKKU OY\r\nKATU 1");
        w().tryhma[10].setText("5");
        w().tryhma[11].setText("*");
        customers::maintainKeyInfoRecord(*t, customers::KeyInfoOperation::saveFromForm);
        for (ui::TextBox* box :
             {&w().akoodi2, &w().torek[0], &w().torek[1], &w().tryhma[10], &w().tryhma[11]})
            box->setText("");
        w().Tkoodi2.setFocus();
        w().akoodi2.setFocus();
    }
    GoodsReceiptWindow& w() { return t.app.form<GoodsReceiptWindow>(*t); }
    std::string focused() { return t.driver.focusedName(); }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    void type(std::string_view text) { t.driver.typeText(text); }
    bool isKey(const std::string& key) { return core::findKeyIndexPosition(*t, key) > 0; }
    std::string lastHelpLine() { return w().ohje.caption(); }
    std::string lastPrompt() {
        // With no box shown there is no last one to read, so the prompt is empty.
        return t.boxes.shown().empty() ? "" : t.boxes.shown().back().prompt;
    }
    std::string voucherPicture() {
        std::string all;
        for (const std::string& line : w().ostkuitti.lines()) all += line + "\n";
        return all;
    }
    // One byte is enough, because the end of the header only asks whether the companion can be
    // found. The temporary stream closes at the end of the statement, so the file is complete when
    // the caller goes on.
    void installGoodsInCompanion() { std::ofstream(t->programFolder + "Dal33.exe") << "x"; }
    // A new supplier 777 taken: the address part is open on the address.
    void newSupplier777() {
        // The "\r" is the Enter that takes the code. A failing ASSERT below leaves only this
        // helper, not the test that called it.
        type("777\r");
        ASSERT_EQ(focused(), "torek(0)");
    }

    testing_support::TestTill t;
    std::vector<int16_t> jobs;
};

TEST_F(SupplierHeaderWalk, TheCodeFieldTakesItsMarksTypesUpperCaseAndEscEmpties) {
    EXPECT_EQ(w().toFrame.caption(), "Toimittaja");
    EXPECT_EQ(w().toFrame.height(), kHeaderCollapsed);
    EXPECT_EQ(w().ova[0].caption(), "kpl");
    EXPECT_TRUE(w().Nuoli[10].visible());
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);

    // Both marks are set by hand, so that typing has something to clear.
    w().imgNouto.setVisible(true);
    w().labtoreki.setFontBold(true);
    // The letters come out in upper case, and ";" and "%" are dropped.
    type("ab;%c");
    EXPECT_EQ(w().akoodi2.text(), "ABC");
    EXPECT_FALSE(w().imgNouto.visible());
    EXPECT_FALSE(w().labtoreki.fontBold());

    // The frame is opened by hand to show that Esc also collapses it, besides emptying the code.
    w().toFrame.setHeight(kHeaderExpanded);
    w().imgNouto.setVisible(true);
    press(ui::kKeyEscape);
    EXPECT_EQ(w().akoodi2.text(), "");
    EXPECT_FALSE(w().imgNouto.visible());
    EXPECT_EQ(w().toFrame.height(), kHeaderCollapsed);
    EXPECT_EQ(focused(), "akoodi2");

    // A supplier shown, then the field entered again: the right panel offers its history.
    w().akoodi2.setText("100  ");
    w().Tkoodi2.setFocus();
    w().akoodi2.setFocus();
    EXPECT_EQ(w().akoodi2.text(), "100");
    EXPECT_EQ(w().akoodi2.selStart(), 0);
    EXPECT_EQ(w().piFrame.caption(), "Toimittajan viimeiset tapahtumat");
    w().Tkoodi2.setFocus();
    EXPECT_FALSE(w().Nuoli[10].visible());
}

// Enter goes on to the product code unless the supplier is new; Down opens the address part.
TEST_F(SupplierHeaderWalk, TakingASupplierByEachRoad) {
    struct Case {
        const char* typed;
        int key;
        // The value of the Toimittajalukko setting. With "On" the Down key no longer opens the
        // address part and ends on the product code, as Enter does.
        const char* lock;
        const char* code;
        const char* focus;
        int height;
        const char* caption;
    };
    // The code "100" is stored by the fixture and 777 is not, so Enter opens the address part only
    // for 777. An empty code and the unknown "*KUORMA" both end as "*".
    const Case cases[] = {
        {"100", ui::kKeyReturn, "Ei", "100", "Tkoodi2", kHeaderCollapsed, "TUKKU OY"},
        {"100", ui::kKeyDown, "Ei", "100", "torek(0)", kHeaderExpanded, "Toimittaja"},
        {"100", ui::kKeyDown, "On", "100", "Tkoodi2", kHeaderCollapsed, "TUKKU OY"},
        {"", ui::kKeyReturn, "Ei", "*", "Tkoodi2", kHeaderCollapsed, "Toimittaja"},
        {"*KUORMA", ui::kKeyReturn, "Ei", "*", "Tkoodi2", kHeaderCollapsed, "Toimittaja"},
        {"777", ui::kKeyReturn, "Ei", "777", "torek(0)", kHeaderExpanded, "Toimittaja"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.typed) + " " + std::to_string(c.key) + " " + c.lock;
        t->registry.set("Asiakas", "Toimittajalukko", c.lock);
        // Each row starts from the code field and a closed frame, since the row before may have
        // left the focus in the address with the frame open.
        w().akoodi2.setFocus();
        w().toFrame.setHeight(kHeaderCollapsed);
        w().akoodi2.setText(c.typed);
        press(c.key);
        EXPECT_EQ(w().akoodi2.text(), c.code) << label;
        EXPECT_EQ(focused(), c.focus) << label;
        EXPECT_EQ(w().toFrame.height(), c.height) << label;
        EXPECT_EQ(w().toFrame.caption(), c.caption) << label;
        // While the address part is open the code is greyed and the address carries the focus
        // colour.
        if (std::string(c.focus) == "torek(0)") {
            EXPECT_EQ(w().akoodi2.backColor(), ui::rgb(192, 192, 192)) << label;
            EXPECT_EQ(w().torek[0].backColor(), ui::kBlack) << label;
        }
        if (std::string(c.code) == "100") {
            EXPECT_EQ(w().torek[0].text(), "TUKKU OY\r\nKATU 1") << label;
        }
    }
    // "*KUORMA" was replaced by "*" and got no key of its own. The address part opened for 777,
    // but a new supplier is stored only when the notes are left forward.
    EXPECT_TRUE(isKey("H*"));
    EXPECT_FALSE(isKey("H*KUORMA"));
    EXPECT_FALSE(isKey("H777"));
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(SupplierHeaderWalk, ANewCodeEmptiesTheFrameAndAnnouncesItselfAndUpCreatesNothing) {
    // Leftovers of an earlier supplier in the notes, group and payment term, which the new one
    // must not inherit.
    w().torek[1].setText("VANHA");
    w().tryhma[11].setText("RYHMA");
    customers::setCurrentPaymentTerm(*t, "14 PV NETTO");
    newSupplier777();
    EXPECT_EQ(w().torek[1].text(), "");
    EXPECT_EQ(w().tryhma[11].text(), "");
    EXPECT_EQ(platform::trim(customers::currentPaymentTerm(*t)), "");
    EXPECT_NE(voucherPicture().find("UUSI TOIMITTAJA"), std::string::npos);
    EXPECT_TRUE(w().inSupplierText);

    // The caret is at 0, so Up leaves the address backwards: textBlockBack empties the code, and
    // losing the focus clears inSupplierText.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "akoodi2");
    EXPECT_EQ(w().akoodi2.text(), "");
    EXPECT_FALSE(w().inSupplierText);
    EXPECT_FALSE(isKey("H777"));
}

TEST_F(SupplierHeaderWalk, AChainRegisterThatCannotAnswerKeepsTheFocusOnTheCode) {
    // With the lock on, an unknown code is looked up in the chain register. The hook answers 2,
    // which brings message 158 and leaves the code untaken, with the caret at its start for
    // another try.
    t->registry.set("Asiakas", "Toimittajalukko", "On");
    t.hooks.lookUpChainRegister = [](core::Till&, const std::string&) -> int16_t { return 2; };
    type("ABC");
    press(ui::kKeyReturn);
    EXPECT_EQ(lastPrompt(), numberedPrompt(158));
    EXPECT_EQ(focused(), "akoodi2");
    EXPECT_EQ(w().akoodi2.selStart(), 0);
    EXPECT_FALSE(isKey("HABC"));
}

TEST_F(SupplierHeaderWalk, InsertNumbersANewSupplierAndShiftInsertStartsTheCounterFromTheCode) {
    // Shift+Insert sets the counter to 500 and proposes the next number, 501.
    type("500");
    press(ui::kKeyInsert, ui::kShiftMask);
    EXPECT_EQ(w().akoodi2.text(), "501");
    EXPECT_EQ(w().akoodi2.selStart(), 3);
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::None);
    // The caret stands behind the proposed number and type-over is off, so the 9 is added to it
    // and does not replace it.
    type("9");
    EXPECT_EQ(w().akoodi2.text(), "5019");
    // Plain Insert takes no notice of the 5019 in the field: the counter goes on from 501 to 502.
    press(ui::kKeyInsert);
    EXPECT_EQ(w().akoodi2.text(), "502");

    // A pick-up notice never restarts the counter.
    t->installationVariant = "ZUZEDIZ";
    // Had the counter been restarted from the code, the proposal would be 901; it goes on from 502
    // to 503.
    w().akoodi2.setText("900");
    press(ui::kKeyInsert, ui::kShiftMask);
    EXPECT_EQ(w().akoodi2.text(), "503");
}

TEST_F(SupplierHeaderWalk, UpInTheCodeLetsTheSupplierGoAndSwitchesToTheMenu) {
    // The state of an open supplier is set by hand, so that each part Up has to clear is filled
    // beforehand.
    w().akoodi2.setText("100");
    w().torek[0].setText("TUKKU OY");
    w().Chkp[0].setValue(ui::kChecked);
    w().toFrame.setHeight(kHeaderExpanded);
    press(ui::kKeyUp);
    // The fixture's hook has noted one switch, to job 0.
    EXPECT_EQ(jobs, std::vector<int16_t>{0});
    EXPECT_EQ(w().akoodi2.text(), "");
    EXPECT_EQ(w().torek[0].text(), "");
    EXPECT_EQ(w().Chkp[0].value(), ui::kUnchecked);
    EXPECT_EQ(w().toFrame.height(), kHeaderCollapsed);
}

// The whole header of a new supplier, as a buyer types it.
TEST_F(SupplierHeaderWalk, ANewSupplierWalkedThroughIsSavedAndHandedToTheCompanion) {
    installGoodsInCompanion();
    newSupplier777();
    // The first two Enters come with the caret behind the text and become line breaks, so the
    // focus is still in the address.
    type("KATU 1\r\r");
    EXPECT_EQ(focused(), "torek(0)");
    // The text now ends in two line breaks, so the third Enter leaves, and losing the focus cuts
    // both breaks off again.
    type("\r");
    EXPECT_EQ(focused(), "tryhma(10)");
    EXPECT_EQ(w().torek[0].text(), "KATU 1");

    // The comma is turned into a point as it is typed. A second decimal is still taken, a third is
    // ignored.
    type("12,5");
    EXPECT_EQ(w().tryhma[10].text(), "12.5");
    type("9");
    EXPECT_EQ(w().tryhma[10].text(), "12.59");
    type("1");
    EXPECT_EQ(w().tryhma[10].text(), "12.59");
    // Back removes the 9, leaving "12.5"; the field shows it as "12.50" once Enter has left it.
    press(ui::kKeyBack);
    type("\r");
    EXPECT_EQ(focused(), "tryhma(11)");
    EXPECT_EQ(w().tryhma[10].text(), "12.50");
    EXPECT_TRUE(w().Nuoli[22].visible());

    type("tukut");
    EXPECT_EQ(w().tryhma[11].text(), "TUKUT");
    // With No the group is not created and the focus stays on it, the name still there. The second
    // button, No, is the default of the question.
    t.boxes.queueAnswer(ui::kAnswerNo);
    type("\r");
    EXPECT_EQ(lastPrompt(), "Haluatko perustaa uuden toimittajaryhmän ?"_w);
    EXPECT_EQ(t.boxes.shown().back().title, "Toimittajaryhmää ei löytynyt"_w);
    EXPECT_EQ(t.boxes.shown().back().style, ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2);
    EXPECT_EQ(focused(), "tryhma(11)");
    EXPECT_FALSE(isKey("GTUKUT"));
    // The same Enter answered with Yes creates the key and goes on to the passive flag.
    t.boxes.queueAnswer(ui::kAnswerYes);
    type("\r");
    EXPECT_EQ(focused(), "Chkp(0)");
    EXPECT_TRUE(isKey("GTUKUT"));

    // Space ticks the flag and A unticks it again, since other keys toggle it just as Space does;
    // Left is one of the few that leave it alone.
    press(ui::kKeySpace);
    EXPECT_EQ(w().Chkp[0].value(), ui::kChecked);
    press(ui::kKeyA);
    EXPECT_EQ(w().Chkp[0].value(), ui::kUnchecked);
    press(ui::kKeyLeft);
    EXPECT_EQ(w().Chkp[0].value(), ui::kUnchecked);
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "tryhma(11)");
    EXPECT_EQ(w().tryhma[11].text(), "TUKUT");
    // The group exists by now, so this Enter passes without a question and no answer is queued for
    // it.
    type("\r");
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "torek(1)");
    // The notes are empty with the caret at 0, so Up goes straight back to the flag.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "Chkp(0)");
    press(ui::kKeyReturn);

    // The walk has filled every field before the notes, and still nothing is stored.
    EXPECT_FALSE(isKey("H777"));
    // The supplier state dialog opens for the new supplier before the companion starts.
    std::string memoShown;
    // The script runs while the state dialog is open. That the launcher has started nothing yet
    // proves the order, and Esc closes the dialog so that endHeader can go on.
    t.driver.whenModal("cdmemo", [&] {
        EXPECT_TRUE(t.launcher.started.empty());
        memoShown = lastHelpLine();
        press(ui::kKeyEscape);
    });
    // Enter in the empty notes leaves in the full form. The address holds text, so the header goes
    // on past the save to the dialog and the companion.
    type("\r");
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_TRUE(w().Tkoodi2.enabled());
    EXPECT_EQ(w().toFrame.height(), kHeaderCollapsed);
    EXPECT_TRUE(isKey("H777"));
    // No script is left waiting, so the dialog did open.
    EXPECT_EQ(t.backend.pendingModalScripts(), 0);
    EXPECT_NE(memoShown.find("Poistu lis"), std::string::npos);
    ASSERT_EQ(t.launcher.started.size(), 1U);
    const testing_support::StartedCompanion& started = t.launcher.started.front();
    EXPECT_EQ(platform::upperCase(started.program.filename().string()), "DAL33.EXE");
    EXPECT_EQ(started.style, platform::WindowStyle::MinimisedNoFocus);
    // The code and seven values after it, parted by seven tabs.
    EXPECT_EQ(std::count(started.argument.begin(), started.argument.end(), '\t'), 7);
    EXPECT_TRUE(started.argument.starts_with("777\t"));

    // Stored as the frame showed it.
    w().torek[0].setText("");
    w().tryhma[10].setText("");
    w().akoodi2.setFocus();
    w().akoodi2.setText("777");
    press(ui::kKeyReturn);
    EXPECT_EQ(w().torek[0].text(), "KATU 1");
    EXPECT_EQ(w().tryhma[10].text(), "12.5");
    EXPECT_EQ(w().tryhma[11].text(), "TUKUT");
    EXPECT_EQ(w().toFrame.caption(), "KATU 1");
}

// Leaving the notes: empty texts or no companion end with the save; a Down that finds no line
// below saves and starts the companion without the state dialog.
TEST_F(SupplierHeaderWalk, TheEndOfTheHeaderByItsRoads) {
    struct Case {
        bool companion;
        const char* notes;
        int key;
        int dialogs;
        std::size_t starts;
    };
    // The second row has neither address nor notes, so the installed companion is not started. The
    // third has a line above the caret and none below, which gives the short form: a start without
    // the dialog. The last has one line only, so Down leaves in the full form and the dialog comes
    // first.
    const Case cases[] = {
        {false, "OK", ui::kKeyDown, 0, 0},
        {true, "", ui::kKeyReturn, 0, 0},
        {true, "RIVI 1\r\nRIVI 2", ui::kKeyDown, 0, 1},
        {true, "RIVI 1", ui::kKeyDown, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.notes) + " " + std::to_string(c.companion);
        // The file stays in place for the rows after it, so the row without a companion has to be
        // the first.
        if (c.companion) installGoodsInCompanion();
        int dialogs = 0;
        if (c.dialogs > 0) {
            t.driver.whenModal("cdmemo", [&] {
                ++dialogs;
                type("\xA7");
            });
        }
        t.launcher.started.clear();
        w().akoodi2.setFocus();
        w().akoodi2.setText("100");
        press(ui::kKeyDown);
        // The address must be empty too, since text in either block is enough to start the
        // companion.
        if (std::string(c.notes).empty()) w().torek[0].setText("");
        w().torek[1].setFocus();
        w().torek[1].setText(c.notes);
        // On the last line: Down finds nothing below.
        w().torek[1].setSelStart(8);
        press(c.key);
        EXPECT_EQ(focused(), "Tkoodi2") << label;
        EXPECT_EQ(dialogs, c.dialogs) << label;
        EXPECT_EQ(t.backend.pendingModalScripts(), 0) << label;
        EXPECT_EQ(t.launcher.started.size(), c.starts) << label;
    }
}

TEST_F(SupplierHeaderWalk, AnAnnualDiscountAbove100IsRefusedOnEveryWayOut) {
    newSupplier777();
    // The address is empty, so Enter leaves it at once for the discount.
    type("\r");
    ASSERT_EQ(focused(), "tryhma(10)");
    type("100.5");
    EXPECT_EQ(w().tryhma[10].text(), "100.5");
    // Enter and Down are refused in discountForward, Up in the key-down handler itself. The boxes
    // are cleared each time, so the prompt belongs to the key just pressed.
    for (int key : {ui::kKeyReturn, ui::kKeyDown, ui::kKeyUp}) {
        t.boxes.clear();
        press(key);
        EXPECT_EQ(lastPrompt(), numberedPrompt(13)) << key;
        EXPECT_EQ(focused(), "tryhma(10)") << key;
    }
    t.boxes.clear();
    // No key is pressed here, so the refusal comes from the lost-focus handler, which also brings
    // the focus back.
    w().tryhma[11].setFocus();
    EXPECT_EQ(lastPrompt(), numberedPrompt(13));
    EXPECT_EQ(focused(), "tryhma(10)");

    // While a dialog over the window holds the focus the check waits.
    t.boxes.clear();
    // With the flag at -1 the lost-focus handler returns before its check, and the 100.5 still in
    // the field brings no message.
    t->dialogOpenFlag = -1;
    w().tryhma[11].setFocus();
    EXPECT_TRUE(t.boxes.shown().empty());
    t->dialogOpenFlag = 0;

    // Esc empties the refused value, and 100, the highest allowed, is then accepted.
    w().tryhma[10].setFocus();
    press(ui::kKeyEscape);
    type("100\r");
    EXPECT_EQ(focused(), "tryhma(11)");
    EXPECT_EQ(w().tryhma[10].text(), "100.00");
    // The way back is the way forward reversed: group, discount, address.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "tryhma(10)");
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "torek(0)");
}

TEST_F(SupplierHeaderWalk, TheAddressBlockLeavesByItsKeys) {
    newSupplier777();
    // Enter at the start leaves at once; Esc empties.
    w().torek[0].setText("TIE 2");
    press(ui::kKeyEscape);
    EXPECT_EQ(w().torek[0].text(), "");
    // Two Enters between the letters make an empty line. The block is not left, because that takes
    // a third Enter while the text still ends in two breaks.
    type("A\r\rB");
    EXPECT_EQ(w().torek[0].text(), "A\r\n\r\nB");
    w().torek[0].setSelStart(0);
    // The A and its line break take positions 0 to 2, so the second line begins at 3; Up comes
    // back from there to 0.
    press(ui::kKeyDown);
    EXPECT_EQ(w().torek[0].selStart(), 3);
    press(ui::kKeyUp);
    EXPECT_EQ(w().torek[0].selStart(), 0);
    // At caret 0 Enter leaves, and the empty line in the middle is kept because only breaks at the
    // end are cut.
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "tryhma(10)");
    EXPECT_EQ(w().torek[0].text(), "A\r\n\r\nB");

    // The pick-up notice has no annual discount: the address leads to the group.
    t->installationVariant = "ZUZEDIZ";
    // The discount is hidden by hand: its visibility, not the variant, decides where the focus
    // goes.
    w().tryhma[10].setVisible(false);
    w().torek[0].setFocus();
    press(ui::kKeyEscape);
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "tryhma(11)");
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "torek(0)");
}

// On a pick-up notice a supplier code typed as the address brings that supplier's address.
TEST_F(SupplierHeaderWalk, APickUpNoticeTakesTheAddressOfASupplierCode) {
    t->installationVariant = "ZUZEDIZ";
    newSupplier777();
    // The code 100 is short enough and known, so Enter puts the stored address in its place. The
    // focus stays on it with the caret at the start.
    type("100\r");
    EXPECT_EQ(w().torek[0].text(), "TUKKU OY\r\nKATU 1");
    EXPECT_EQ(w().torek[0].selStart(), 0);
    EXPECT_EQ(focused(), "torek(0)");
    EXPECT_TRUE(w().inSupplierText);

    press(ui::kKeyEscape);
    // Eleven characters are one more than a code may have, so no supplier is looked for and Enter
    // becomes a line break.
    type("ABCDEFGHIJK\r");
    EXPECT_EQ(w().torek[0].text(), "ABCDEFGHIJK\r\n");
    EXPECT_EQ(focused(), "torek(0)");
}

}  // namespace
}  // namespace goodsin
