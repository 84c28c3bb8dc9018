/*
 * Drives the personnel register window through simulated keys and checks what a user would see and
 * what reaches the disk. The fixture opens the window on a fresh data folder and types in one
 * person, so each test starts with "ABC" saved and the focus in the empty code field. From there a
 * test types, presses keys and compares the focused control, the help number, the message boxes
 * and the records read back from the data file. The boxes shown pile up in the fixture until they
 * are asked for, and the expected slip text is shared by the tests of printing and of the preview.
 */
#include "users/personnel_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/password_scramble.h"
#include "users/person_record.h"

namespace users {
namespace {

using testing_support::numberedPrompt;

// Gives the form in which the window keeps a password, so a test can compare without spelling out
// scrambled bytes. The caller passes capitals, since typed letters are turned into them: "sala2"
// is kept as the scrambled "SALA2".
std::string scrambled(const std::string& password) {
    return scramblePassword(password, kScramble);
}
using namespace platform::literals;

// The register window in front of a data set with the person "ABC", the code field focused.
class PersonnelWindowKeys : public testing::Test {
  protected:
    // The order matters: the control record lies in the folder before the data files are opened,
    // and the application and the hook are set before the window is first asked for. The closing
    // create() is itself a full walk through the fields, so a broken walk or save shows up in the
    // tests that rely on "ABC".
    void SetUp() override {
        testing_support::writeBytes(
            t.folder->file("DALMO.000"),
            testing_support::bytesOf(core::newControlRecord(t.clock->now())));
        t->storeRecord.storeId = "01";
        // The signed-in seller is printed at the foot of the slip as the one who recorded the
        // rights, and the shop header near its top; kSlipOfAbc repeats both texts.
        t->signIn.sellerCode = "SYS";
        t->signIn.sellerName = "PÄÄKÄYTTÄJÄ"_w;
        t->shopHeader1 = "KAUPPA OY";
        t->app = &t.app;
        t->currentModule = '5';
        // Stands in for the real change of module and only notes the job number, so leaving for
        // the menu can be checked as a 0 in switchedTo.
        t.hooks.switchModule = [this](core::Till&, int16_t job) { switchedTo.push_back(job); };
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
        w().show();
        w().Tkoodi5.setFocus();
        create("abc", "maija myyjä"_w, "sala1");
    }

    PersonnelWindow& w() { return t.app.form<PersonnelWindow>(*t); }
    void type(const std::string& text) { t.driver.typeText(text); }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    std::string focused() { return t.driver.focusedName(); }
    // Reading the prompts also clears them, so each expectation covers just the boxes shown since
    // the call before it. A test that skips a call finds the older prompts in its next comparison.
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        t.boxes.clear();
        return shown;
    }
    std::vector<std::string> lines(const ui::ListBox& list) {
        std::vector<std::string> all;
        for (int i = 0; i < list.listCount(); ++i) all.push_back(list.list(i));
        return all;
    }
    // A new person typed in whole; Down through the rights reaches the save. The rights typed are
    // ticked by a letter on their box.
    void create(const std::string& code, const std::string& name, const std::string& password,
                std::vector<int> ticked = {0}) {
        type(code);
        // The first Enter looks the code up and opens an empty form with the focus still in the
        // code; the second goes on to the name.
        press(ui::kKeyReturn);
        press(ui::kKeyReturn);
        type(name);
        press(ui::kKeyReturn);
        type(password);
        press(ui::kKeyReturn);
        // Seven Downs for eight rights, as the hidden box never gets the focus. The last Down
        // lands on the save trigger, so the loop ends with the person saved. The letter comes
        // before the Down because it acts on the box in focus.
        for (int right = 0; right < kAccessRightCount; ++right) {
            if (!w().heopt[right].visible()) continue;
            if (std::find(ticked.begin(), ticked.end(), right) != ticked.end()) type("x");
            press(ui::kKeyDown);
        }
    }
    // Reads the file anew on each call, so the tests see what was really written and not what the
    // till holds in memory.
    std::vector<PersonRecord> persons() {
        return testing_support::recordsOf<PersonRecord>(
            testing_support::readBytes(t.folder->file("DALMO.002")));
    }

    testing_support::TestTill t;
    std::vector<int16_t> switchedTo;
};

// The slip of the person SetUp creates, 22 lines in all. The five marks stand for the five
// characters of "sala1", only the first right says yes because create() ticks box 0 by default,
// and the hidden payment-card right has no line.
const std::vector<std::string> kSlipOfAbc = {
    "*********** KÄYTTÖOIKEUDET ***********"_w,
    "                                      ",
    "              KAUPPA OY               ",
    "                                      ",
    " ------------------------------------ ",
    " ABC MAIJA MYYJÄ"_w,
    " ------------------------------------ ",
    "                                      ",
    " Salasana ....... : #####",
    "                                      ",
    " Kassamyynti .... : KYLLÄ"_w,
    " Tuotetiedot .... : EI",
    " Tavarantulo .... : EI",
    " Raportointi .... : EI",
    " Asiakasedut .... : EI",
    " Käyttöluvat .... : EI"_w,
    " Määrittelyt .... : EI"_w,
    " ------------------------------------ ",
    "                                      ",
    "        KÄYTTÖOIKEUDEN KIRJASI        "_w,
    "           SYS PÄÄKÄYTTÄJÄ            "_w,
    "                                      ",
};

// What a new employee tried: Tab in every field of a new person, from the code to the last right.
// Tab moves nothing and saves nothing (no person with an empty name or password); Down from the
// last right still saves after Enter's checks.
TEST_F(PersonnelWindowKeys, TabInEveryFieldOfANewPersonMovesNothingAndSavesNothing) {
    const auto files = [this] {
        std::vector<std::string> bytes;
        for (const char* name : {"DALMO.001", "DALMO.002", "DALMO.004"}) {
            bytes.push_back(testing_support::readBytes(t.folder->file(name)));
        }
        return bytes;
    };
    // Taken after SetUp has saved "ABC", so the baseline holds one person and any later write to
    // the three files shows as a difference in bytes.
    const std::vector<std::string> before = files();
    const auto tabs = [&] {
        const std::string at = focused();
        // Ten presses in turn, Tab on the even counts and Shift+Tab on the odd ones, so both
        // directions are tried five times in the same field.
        for (int n = 0; n < 10; ++n) press(ui::kKeyTab, n % 2 == 0 ? 0 : ui::kShiftMask);
        EXPECT_EQ(focused(), at);
        EXPECT_TRUE(files() == before) << at;
    };
    type("def");
    tabs();
    press(ui::kKeyReturn);
    tabs();
    press(ui::kKeyReturn);
    tabs();
    type("pekka");
    press(ui::kKeyReturn);
    tabs();
    type("sala2");
    press(ui::kKeyReturn);
    // Stops at box 7, the last right, without pressing Down there: one more Down would save and
    // spoil the check that there is still one person.
    while (focused() != "heopt(7)") {
        tabs();
        press(ui::kKeyDown);
    }
    tabs();
    ASSERT_EQ(persons().size(), 1u);
    press(ui::kKeyDown);
    ASSERT_EQ(persons().size(), 2u);
    EXPECT_EQ(persons()[1].code(), "DEF");
    EXPECT_EQ(focused(), "Tkoodi5");
}

TEST_F(PersonnelWindowKeys, ANewPersonIsTypedInSavedAndItsSlipPrinted) {
    ASSERT_EQ(persons().size(), 1u);
    EXPECT_EQ(persons()[0].code(), "ABC");
    EXPECT_EQ(persons()[0].personName.trimmed(), "MAIJA MYYJÄ"_w);
    // All eight flags are stored, the hidden right among them as 0; the 1 comes from the "x" typed
    // on box 0.
    EXPECT_EQ(persons()[0].rights.flags, (std::array<int16_t, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
    // The slip printed whole; back in the code the form and the preview are emptied.
    EXPECT_EQ(lines(core::menuWindow(*t).L[5]), kSlipOfAbc);
    EXPECT_EQ(w().mjalista.listCount(), 0);
    EXPECT_TRUE(w().Picture2.lines().empty());
    EXPECT_EQ(focused(), "Tkoodi5");
    EXPECT_EQ(w().Tkoodi5.text(), "");
    // Zero means that the save left every write bracket it entered.
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(PersonnelWindowKeys, TheCodeFindsThePersonOrOpensAnEmptyForm) {
    // The three help numbers given to the register frame appear in turn: 62 on the empty code, 30
    // for a code nobody has and 31 for a person found.
    EXPECT_EQ(t->lastFieldHelp, 62);
    EXPECT_TRUE(w().Nuoli[17].visible());
    // Four characters: the fourth is refused.
    type("xyzw");
    EXPECT_EQ(w().Tkoodi5.text(), "XYZ");
    press(ui::kKeyReturn);
    EXPECT_EQ(t->lastFieldHelp, 30);
    EXPECT_EQ(w().TNIMI5.text(), "");
    EXPECT_TRUE(w().TNIMI5.enabled());
    EXPECT_EQ(focused(), "Tkoodi5");

    // Escape must drop "XYZ" first, as a code of three characters is already full and would refuse
    // the new letters.
    press(ui::kKeyEscape);
    type("abc");
    press(ui::kKeyDown);
    EXPECT_EQ(t->lastFieldHelp, 31);
    EXPECT_EQ(w().TNIMI5.text(), "MAIJA MYYJÄ"_w);
    EXPECT_EQ(w().heopt[0].value(), ui::kChecked);
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "TNIMI5");
    EXPECT_EQ(t->lastFieldHelp, 32);
    // The preview shows the slip below its heading, which only the printed slip has, and its
    // last line in sight.
    const std::vector<std::string> previewOfAbc(kSlipOfAbc.begin() + 1, kSlipOfAbc.end());
    EXPECT_EQ(w().Picture2.lines(), previewOfAbc);
    EXPECT_LE(static_cast<int>(previewOfAbc.size()) * w().Picture2.textHeight(),
              w().Picture2.height());

    // Up from the name empties the code; an empty code empties the form.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "Tkoodi5");
    EXPECT_EQ(w().TNIMI5.text(), "");
    press(ui::kKeyReturn);
    EXPECT_FALSE(w().TNIMI5.enabled());
    // Up leaves for the menu.
    press(ui::kKeyUp);
    EXPECT_EQ(switchedTo, std::vector<int16_t>{0});
}

TEST_F(PersonnelWindowKeys, TheNameAndThePasswordAreRequiredAndThePasswordUnique) {
    type("xyz");
    // Three Enters: the code opens the empty form, the form leads to the name, and the empty name
    // is refused with message 24.
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(24)});
    EXPECT_EQ(focused(), "TNIMI5");
    type("uusi");
    press(ui::kKeyDown);
    ASSERT_EQ(focused(), "sala");
    EXPECT_EQ(t->lastFieldHelp, 33);
    press(ui::kKeyReturn);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(32)});
    type("sala1");
    press(ui::kKeyReturn);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(33)});
    EXPECT_EQ(focused(), "sala");
    // The refused password is gone: what is typed next is the whole new one, not appended to it.
    EXPECT_EQ(w().sala.text(), "");
    type("sala2");
    press(ui::kKeyReturn);
    EXPECT_EQ(t->lastFieldHelp, 34);
    EXPECT_EQ(focused(), "heopt(0)");
    EXPECT_EQ(w().scrambledPassword(), scrambled("SALA2"));

    // Taken meanwhile by another: refused again at the save.
    w().sala.setText("SALA1");
    // The text set directly skips the check made by the password's own Enter, so the walk gets as
    // far as the trigger, where the save asks once more whether the password is taken.
    for (int right = 0; right < kAccessRightCount; ++right) {
        if (w().heopt[right].visible()) press(ui::kKeyDown);
    }
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(33)});
    EXPECT_EQ(focused(), "sala");
    EXPECT_EQ(w().sala.text(), "");
    EXPECT_EQ(persons().size(), 1u);
}

TEST_F(PersonnelWindowKeys, TheRightsWalkPastTheHiddenOneAndToggleByAnyKey) {
    type("xyz");
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    type("uusi");
    press(ui::kKeyReturn);
    type("kala");
    press(ui::kKeyReturn);
    struct Case {
        int from;
        int key;
        const char* focus;
        int value;
    };
    for (const Case& c :
         {Case{4, ui::kKeyDown, "heopt(6)", ui::kUnchecked},
          Case{1, ui::kKeyReturn, "heopt(2)", ui::kUnchecked},
          Case{1, ui::kKeyUp, "heopt(1)", ui::kUnchecked}, Case{1, 'K', "heopt(1)", ui::kChecked},
          Case{1, ui::kKeySpace, "heopt(1)", ui::kChecked}}) {
        // Each case starts from an unticked box, so a value of checked means the key toggled it
        // exactly once. Space is the telling one, since a check box also reacts to it by itself.
        // Up is expected neither to move nor to tick.
        w().heopt[c.from].setValue(ui::kUnchecked);
        w().heopt[c.from].setFocus();
        press(c.key);
        EXPECT_EQ(focused(), c.focus) << c.from << "/" << c.key;
        EXPECT_EQ(w().heopt[c.from].value(), c.value) << c.from << "/" << c.key;
    }
    // The slip follows the boxes.
    EXPECT_EQ(lines(w().mjalista)[11], " Tuotetiedot .... : KYLLÄ"_w);
    // The last case left box 1 ticked, so the tick still standing shows that Scroll Lock brought
    // message 12 and changed nothing.
    w().heopt[1].setFocus();
    press(ui::kKeyScrollLock);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(12)});
    EXPECT_EQ(w().heopt[1].value(), ui::kChecked);
}

TEST_F(PersonnelWindowKeys, SysKeepsItsRightsWhileItsPasswordStands) {
    // Every right but number 5, the hidden one, is ticked, so box 3 starts out checked when the
    // person is fetched again.
    create("sys", "JÄRJESTELMÄ"_w, "pääsy"_w, {0, 1, 2, 3, 4, 6, 7});
    type("sys");
    press(ui::kKeyReturn);
    w().heopt[3].setFocus();
    press('X');
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(34)});
    EXPECT_EQ(w().heopt[3].value(), ui::kChecked);
    EXPECT_EQ(focused(), "heopt(3)");
    // Without its password the right can go.
    w().sala.setText("");
    press('X');
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(w().heopt[3].value(), ui::kUnchecked);
}

}  // namespace
}  // namespace users
