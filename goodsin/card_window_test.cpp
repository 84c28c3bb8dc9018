// The payment cards window from the keyboard, on the headless windows, against the card tables
// of a fixture data set read back by their bytes and the slips the receipt printer received.

#include "cards/card_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_terms_dialog.h"
#include "cards/connection_code_dialog.h"
#include "core/amount_format.h"
#include "core/control_record.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "platform/text.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/file_calls.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::cardRangeLine;
using testing_support::cardTermsLine;
using testing_support::padded;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// A whole number of days plus .5 for noon. One half is exact in binary, so the stamp read back
// from disk can be compared with EXPECT_EQ on doubles, and the slips can be expected to read
// "13.12.26 12:00:00" to the second.
constexpr double kCardSaveMoment = 46369.5;  // 13.12.2026 12:00:00

// These lines serve as both input and expected output: the tests compare whole files, so a change
// to one of them moves every expectation built on it. They are listed in the order the window
// writes them back, which is text order of the card code: 4, 5, 600, 601, 602.
const std::string kVisaRange = cardRangeLine("4", "VISA", "3", false, false, "", "", "VI");
const std::string kMasterRange = cardRangeLine("5", "MASTERCARD", "3", false, false, "", "", "MC");
const std::string kCoopRange = cardRangeLine("600", "OSUUSPANKKI", "1", true, true, "50");
const std::string kNordeaRange = cardRangeLine("601", "NORDEA", "1", false, true);
// 602 is a domestic bank card like 600 and 601 but carries the code "AX". Its terms therefore go
// under AX, while the other two share the terms kept under two blanks. The copying test relies on
// this difference.
const std::string kAmexBankRange = cardRangeLine("602", "AMEX PANKKI", "1", false, true, "AX");
// Terms exist for cards 4 and 600 alone. Cards 5, 601 and 602 are left without them on purpose, to
// show a usage box that is open but unticked and a terms dialog that has to propose its own
// values.
const std::string kVisaTerms = cardTermsLine("4", '3', "VI");
const std::string kCoopTerms = cardTermsLine("600", '1', "  ");

// Every line ends in CR LF, the last one too, and an empty list gives an empty string. The order
// given is the order expected in the file.
std::string cardTableBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Copies the rows out, so that a failed EXPECT_EQ prints both lists in full.
std::vector<std::string> listLines(const ui::ListBox& list) {
    std::vector<std::string> all;
    for (int i = 0; i < list.listCount(); ++i) all.push_back(list.list(i));
    return all;
}

std::vector<std::string> listLines(const core::CardTableLines& table) {
    return table.lines();
}

// Prepares a till on the card fixture: the tables, the control record, the messages and the
// receipt printer behind the real print dispatcher.
void prepareCardTill(TestTill& t) {
    // The dot reaches the fixture around the till, the arrow the till itself. The till needs its
    // application before windows can be fetched through it.
    t->app = &t.app;
    t.clock->set(kCardSaveMoment);
    testing_support::writeNumberedMessages(*t);
    core::manageDataFiles(*t, 0);
    t->shopHeader1 = "KORTTIKAUPPA";
    t->signIn.sellerName = "ANNA AHO";
    // The lambda captures nothing, so the same hook serves a second till prepared later; the till
    // to print for comes in as an argument.
    t.hooks.dispatchPrintList = [](core::Till& till, core::DocumentKind kind, ui::ListBox* list) {
        devices::dispatchPrintList(till, kind, list);
    };
    // The card lists in memory are filled from the files here, so a test must write its tables
    // before this call, or call it again after writing more, as the connection terms test does.
    core::fillLookupLists(*t);
}

// Starts each test with the card window shown and the focus in an empty code field. Tests then act
// through keys, or call the window directly where the dialog's outcome is set by hand, and check
// three places: the controls, the bytes of the DALMO files and the slips collected by the printer.
class CardWindowKeys : public testing::Test {
  protected:
    void SetUp() override {
        // Built before prepareCardTill moves the clock to kCardSaveMoment, so the record takes its
        // time from the fixture's own clock.
        writeBytes(t.folder->file("DALMO.000"),
                   testing_support::bytesOf(core::newControlRecord(t.clock->now())));
        // The X12 line has a code that starts with a letter. It is skipped when the table is
        // loaded, so it is missing from the lists and disappears from the file at the first
        // successful rewrite; the expected tables below leave it out for that reason.
        writeBytes(path("DALMO.009"),
                   cardTableBytes({kVisaRange, kMasterRange, kCoopRange, kNordeaRange,
                                   kAmexBankRange, padded("X12 KIRJAIN", 70)}));
        writeBytes(path("DALMO.011"), cardTableBytes({kVisaTerms, kCoopTerms}));
        // Written without padding here. Once the table has been loaded and rewritten, these lines
        // come back padded to 29 columns, which is what the later expectations show.
        writeBytes(path("DALMO.008"),
                   cardTableBytes({"50: OSUUSPANKKI", "MC: MASTERCARD", "VI: VISA"}));
        prepareCardTill(t);
        printer = std::make_unique<testing_support::ReceiptDevice>(*t, t.folder->file("lp-01"));
        t->currentModule = '9';
        // Records the module asked for in place of switching to it, so leaving the window can be
        // checked while the window stays up.
        t.hooks.switchModule = [this](core::Till&, int16_t job) { switchedTo.push_back(job); };
        // The main window comes first because the dialogs work out their position from its left,
        // top, width and height.
        core::mainWindow(*t).show();
        w().lue009(*t);
        w().show();
        w().Tkoodi9.setFocus();
    }

    // The tests count on getting the same form at each call: they set fields through codes() or
    // terms() and then let the window read them.
    CardWindow& w() { return t.app.form<CardWindow>(*t); }
    ConnectionCodeDialog& codes() { return t.app.form<ConnectionCodeDialog>(); }
    CardTermsDialog& terms() { return t.app.form<CardTermsDialog>(); }
    std::string path(const std::string& name) { return t.folder->file(name); }
    void type(const std::string& text) { t.driver.typeText(text); }
    void press(int key, int times = 1) {
        for (int n = 0; n < times; ++n) t.driver.pressKey(key);
    }
    std::string focused() { return t.driver.focusedName(); }
    // Returns the numbers of the messages shown since the last call and empties the record. A
    // prompt "viesti 91" gives 91: the prefix is seven characters long and the digits follow.
    // Boxes with another prompt are dropped without a trace, so a test interested in those must
    // look at t.boxes before calling this.
    std::vector<int16_t> messages() {
        std::vector<int16_t> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) {
            const std::string prompt = platform::trim(box.prompt);
            if (prompt.rfind("viesti ", 0) == 0)
                shown.push_back(static_cast<int16_t>(platform::leadingNumber(prompt.substr(7))));
        }
        t.boxes.clear();
        return shown;
    }
    // The card of the code loaded from the code field, the focus left there.
    void loadCard(const std::string& code) {
        // Needs the focus in an empty code field; a test loading a second card first goes back
        // there and presses Esc. The first Enter looks the code up and unlocks the field without
        // leaving it, and it takes another Enter to move on. A failed ASSERT here ends the helper,
        // not the calling test.
        type(code);
        press(ui::kKeyReturn);
        ASSERT_EQ(focused(), "Tkoodi9");
        ASSERT_EQ(w().codeState, core::CodeFieldState::Unlocked);
    }
    // From a loaded card on to "Maksukortti".
    void toPaymentCardBox() {
        // The first Enter leaves the code for the name, the second accepts the name, which must
        // not be empty, and lands on box 8.
        press(ui::kKeyReturn);
        ASSERT_EQ(focused(), "TNIMI9");
        press(ui::kKeyReturn);
        ASSERT_EQ(focused(), "pkopt(8)");
    }
    // Down from box to box until the exit catcher saves and the focus is back in the code.
    void passTheLastBox() {
        // The limit of 12 presses turns a stuck focus into a failed assertion instead of an
        // endless loop. The focus must be outside the code field at the start, otherwise no key is
        // pressed and nothing is saved.
        for (int step = 0; step < 12 && focused() != "Tkoodi9"; ++step) press(ui::kKeyDown);
        ASSERT_EQ(focused(), "Tkoodi9");
    }
    // One element for each slip received since SetUp. They add up over the test, so an unchanged
    // count proves that nothing more was printed.
    std::vector<std::vector<std::string>> printed() const { return printer->texts(); }
    double settingsStamp() {
        // Reads the stamp from disk, not from the till's memory, since the file is what other
        // tills see. The first 192 bytes are taken as one control record, and at(0) throws if they
        // do not yield one.
        return testing_support::recordsOf<core::ControlRecord>(
                   readBytes(path("DALMO.000")).substr(0, 192))
            .at(0)
            .settingsChangedTime;
    }

    // Declared before the printer because members are destroyed in reverse order: the printer was
    // built on this till and has to go first.
    TestTill t;
    std::unique_ptr<testing_support::ReceiptDevice> printer;
    std::vector<int16_t> switchedTo;
};

TEST_F(CardWindowKeys, ANewCardWritesOneLineAndPrintsOneSlipThatStampsTheChange) {
    // SetUp has just put the focus in the code field, so its help number, its arrow and its black
    // background are already in place. Black marks the field that has the focus.
    EXPECT_EQ(t->lastFieldHelp, 66);
    EXPECT_TRUE(w().Nuoli[21].visible());
    EXPECT_EQ(w().Tkoodi9.backColor(), ui::kBlack);
    type("7");
    // A code not in the table is accepted too, with help 67 where a known code gives 68. The focus
    // stays until the second Enter.
    press(ui::kKeyReturn);
    EXPECT_EQ(t->lastFieldHelp, 67);
    EXPECT_EQ(focused(), "Tkoodi9");
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "TNIMI9");
    EXPECT_EQ(t->lastFieldHelp, 69);
    EXPECT_FALSE(w().Nuoli[21].visible());
    // On leaving, the code is padded with blanks to the 13 columns of its field.
    EXPECT_EQ(w().Tkoodi9.text(), padded("7", 13));
    type("UUSI KORTTI");
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), "pkopt(8)");
    EXPECT_EQ(t->lastFieldHelp, 128);
    // Ticking "Maksukortti" of a foreign card opens only "Luottokortti".
    press(ui::kKeySpace);
    EXPECT_EQ(w().pkopt[8].value(), ui::kChecked);
    EXPECT_FALSE(w().pkopt[1].enabled());
    EXPECT_FALSE(w().pkopt[2].enabled());
    EXPECT_TRUE(w().pkopt[3].enabled());
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "pkopt(0)");
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "pkopt(9)");
    // A letter ticks a box just as Space does; the reload further down finds box 9 still ticked.
    type("k");
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "pkopt(3)");
    passTheLastBox();

    // The type is empty because "Maksukortti" was ticked without choosing a type below it. The
    // first flag is true through box 9. The line lands after 602, as text order wants, although 7
    // is the smaller number.
    const std::string newRange = cardRangeLine("7", "UUSI KORTTI", "", true, false);
    EXPECT_EQ(readBytes(path("DALMO.009")),
              cardTableBytes(
                  {kVisaRange, kMasterRange, kCoopRange, kNordeaRange, kAmexBankRange, newRange}));
    ASSERT_EQ(printed().size(), 1U);
    const std::vector<std::string> slip = printed()[0];
    // Guards the subtractions below: size() is unsigned, so on a shorter slip the index would wrap
    // round to a huge number.
    ASSERT_GE(slip.size(), 4U);
    // Counted from the end, since the slip closes with the change line, the seller and one blank
    // line whatever the card's details take up above.
    EXPECT_EQ(slip[slip.size() - 3], " TIEDOT ON MUUTETTU 13.12.26 12:00:00");
    EXPECT_EQ(slip[slip.size() - 2], core::centreReceiptLine("ANNA AHO"));
    EXPECT_EQ(settingsStamp(), kCardSaveMoment);
    // After a save the window is ready for the next card: code and view are both empty.
    EXPECT_EQ(w().Tkoodi9.text(), "");
    EXPECT_TRUE(w().korpic.lines().empty());
    EXPECT_TRUE(messages().empty());

    // The same card passed again unchanged writes and prints nothing.
    const std::string before = readBytes(path("DALMO.009"));
    loadCard("7");
    EXPECT_EQ(t->lastFieldHelp, 68);
    EXPECT_EQ(w().pkopt[9].value(), ui::kChecked);
    toPaymentCardBox();
    passTheLastBox();
    EXPECT_EQ(readBytes(path("DALMO.009")), before);
    EXPECT_EQ(printed().size(), 1U);
}

TEST_F(CardWindowKeys, TheCodeFieldTakesNineDigitsAndRefusesAnythingElse) {
    // The tenth digit is dropped, not swapped for an earlier one. Backspace then leaves the text
    // alone; Esc is the key that empties the field.
    type("1234567890");
    EXPECT_EQ(w().Tkoodi9.text(), "123456789");
    press(ui::kKeyBack);
    EXPECT_EQ(w().Tkoodi9.text(), "123456789");
    press(ui::kKeyEscape);
    EXPECT_EQ(w().Tkoodi9.text(), "");
    // Punctuation is refused at the key, while a letter gets in, upper-cased, and is turned down
    // at Enter with message 91. The field then stays locked and the boxes stay closed.
    type("12;?");
    EXPECT_EQ(w().Tkoodi9.text(), "12");
    type("a");
    EXPECT_EQ(w().Tkoodi9.text(), "12A");
    press(ui::kKeyReturn);
    EXPECT_EQ(messages(), std::vector<int16_t>{91});
    EXPECT_EQ(focused(), "Tkoodi9");
    EXPECT_EQ(w().codeState, core::CodeFieldState::Locked);
    EXPECT_FALSE(w().pkopt[8].enabled());
    // Up leaves for the menu with the field emptied.
    press(ui::kKeyUp);
    EXPECT_EQ(w().Tkoodi9.text(), "");
    // The hook recorded one request, for module 0.
    EXPECT_EQ(switchedTo, std::vector<int16_t>{0});
}

TEST_F(CardWindowKeys, AForeignCardIsLoadedWithItsDomesticTypesClosed) {
    loadCard("4");
    EXPECT_EQ(w().TNIMI9.text(), padded("VISA", 32));
    EXPECT_EQ(w().pkopt[0].value(), ui::kUnchecked);
    EXPECT_FALSE(w().pkopt[1].enabled());
    EXPECT_FALSE(w().pkopt[2].enabled());
    EXPECT_EQ(w().pkopt[3].value(), ui::kChecked);
    // A type box and its usage box lie three apart: type 3 goes with box 6, type 1 with box 4. Box
    // 6 is ticked here because kVisaTerms holds terms for card 4 with usage digit 3.
    EXPECT_EQ(w().pkopt[6].value(), ui::kChecked);
    EXPECT_EQ(w().pkopt[8].value(), ui::kChecked);
    // The line as the boxes now stand and the line as it was loaded. They agree until something is
    // changed, and a card passed through unchanged is neither written nor printed.
    EXPECT_EQ(w().cardLine(), kVisaRange);
    EXPECT_EQ(w().loadedCardLine(), kVisaRange);
    // Loading runs no box rule: no box or dialog was shown.
    EXPECT_TRUE(t.boxes.shown().empty());

    // A card without its terms shows its usage open but not allowed.
    w().Tkoodi9.setFocus();
    press(ui::kKeyEscape);
    loadCard("5");
    EXPECT_EQ(w().pkopt[3].value(), ui::kChecked);
    EXPECT_TRUE(w().pkopt[6].enabled());
    EXPECT_EQ(w().pkopt[6].value(), ui::kUnchecked);
}

TEST_F(CardWindowKeys, UntickingThePaymentCardDropsItsTypesCodesAndTerms) {
    loadCard("600");
    toPaymentCardBox();
    EXPECT_EQ(w().pkopt[4].value(), ui::kChecked);
    press(ui::kKeySpace);
    for (int box = 1; box <= 6; ++box) {
        EXPECT_EQ(w().pkopt[box].value(), ui::kUnchecked) << box;
        EXPECT_FALSE(w().pkopt[box].enabled()) << box;
    }
    // Offsets 55 to 62 hold the connection codes: the bank card's at 55 and 56, the credit card's
    // at 61 and 62. With the payment card unticked all eight bytes must be blank.
    EXPECT_EQ(w().cardLine().substr(55, 8), std::string(8, ' '));
    passTheLastBox();
    // The type and the code "50" are gone while both flags stay, so unticking clears what belongs
    // to a payment card and leaves the rest of the line. The same save also takes the card's terms
    // out of DALMO.011.
    const std::string saved = cardRangeLine("600", "OSUUSPANKKI", "", true, true);
    EXPECT_EQ(readBytes(path("DALMO.009")),
              cardTableBytes({kVisaRange, kMasterRange, saved, kNordeaRange, kAmexBankRange}));
    EXPECT_EQ(readBytes(path("DALMO.011")), cardTableBytes({kVisaTerms}));
    EXPECT_EQ(printed().size(), 1U);
}

TEST_F(CardWindowKeys, ATickedTypeAsksItsCodeCentredAndTheNameFollowsTheCode) {
    loadCard("4");
    toPaymentCardBox();
    // Box 8 to 0, to 9, to 3. The closed boxes 1 and 2 are passed over, which is why three presses
    // are enough for a foreign card.
    press(ui::kKeyDown, 3);
    ASSERT_EQ(focused(), "pkopt(3)");
    // Unticked: the usage goes with it and the code is blanked.
    press(ui::kKeySpace);
    EXPECT_EQ(w().pkopt[6].value(), ui::kUnchecked);
    EXPECT_FALSE(w().pkopt[6].enabled());
    EXPECT_EQ(w().cardLine().substr(61, 2), "  ");
    // Ticked again: the dialog asks the type's code, centred on the main window.
    t.driver.whenModal("cdlii", [this] {
        const core::MainWindow& main = core::mainWindow(*t);
        EXPECT_EQ(codes().left(), (main.width() - codes().width()) / 2 + main.left());
        EXPECT_EQ(codes().top(), (main.height() - codes().height()) / 2 + main.top());
        EXPECT_EQ(codes().caption(), "Luottokortti");
        // Columns count from 1 and substr offsets from 0, so column 62 is the pair read below with
        // substr(61, 2).
        EXPECT_EQ(codes().editedColumn(), 62);
        ASSERT_EQ(focused(), "kysytxt(0)");
        EXPECT_EQ(codes().kysytxt[0].backColor(), ui::kBlack);
        EXPECT_EQ(codes().kysytxt[0].foreColor(), ui::kWhite);
        EXPECT_EQ(t->lastFieldHelp, 81);
        // One character is no complete code and finds no name. With the second, "MC" matches its
        // line in DALMO.008 and the name appears.
        type("m");
        EXPECT_EQ(codes().kysytxt[0].text(), "M");
        EXPECT_EQ(codes().kysytxt[1].text(), "");
        type("c");
        EXPECT_EQ(codes().kysytxt[0].text(), "MC");
        EXPECT_EQ(codes().kysytxt[1].text(), "MASTERCARD");
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "kysytxt(1)");
        EXPECT_EQ(t->lastFieldHelp, 82);
        EXPECT_EQ(codes().kysytxt[0].backColor(), ui::kWhite);
        press(ui::kKeyReturn);
    });
    press(ui::kKeySpace);
    EXPECT_FALSE(codes().visible());
    EXPECT_EQ(w().pkopt[3].value(), ui::kChecked);
    EXPECT_TRUE(w().pkopt[6].enabled());
    EXPECT_EQ(w().cardLine().substr(61, 2), "MC");
    EXPECT_TRUE(w().Tkoodi9.enabled());
    EXPECT_EQ(focused(), "pkopt(3)");

    // Asked again: the focus starts in the code, whichever field the last asking ended in; Up
    // from the code cancels, which unticks the type.
    press(ui::kKeySpace);
    t.driver.whenModal("cdlii", [this] {
        EXPECT_EQ(focused(), "kysytxt(0)");
        EXPECT_EQ(codes().kysytxt[1].text(), "");
        press(ui::kKeyUp);
    });
    press(ui::kKeySpace);
    EXPECT_EQ(w().pkopt[3].value(), ui::kUnchecked);
    EXPECT_EQ(focused(), "pkopt(3)");
}

TEST_F(CardWindowKeys, TheConnectionCodeFieldsTakeTheirKeys) {
    struct Case {
        const char* name;
        int field;
        const char* before;
        std::vector<int> keys;  // virtual keys, or a character typed when above 0x100
        const char* after;
    };
    // Lets one list hold both sorts of input. Virtual keys fit below 0x100, so typed + 'a' is
    // 0x161 and subtracting typed gives back the character. 0xE4 is a lower case umlaut in the
    // single-byte code page, expected back as 0xC4.
    constexpr int typed = 0x100;
    const std::vector<Case> cases = {
        {"the first key replaces", 0, "VI", {typed + 'a', typed + 'x'}, "AX"},
        {"Right keeps the text", 1, "NIMI", {ui::kKeyRight, ui::kKeyEnd, typed + 'x'}, "NIMIX"},
        {"lower case upper-cased", 1, "", {typed + 'a', typed + 0xE4}, "A\xC4"},
        {"at most two characters", 0, "", {typed + '1', typed + '2', typed + '3'}, "12"},
        {"Esc empties", 1, "NIMI", {ui::kKeyRight, ui::kKeyEscape}, ""},
    };
    loadCard("4");
    toPaymentCardBox();
    press(ui::kKeyDown, 3);
    // Leaves the type unticked, which each round needs so that its own Space opens the dialog.
    press(ui::kKeySpace);
    for (const Case& c : cases) {
        t.driver.whenModal("cdlii", [this, &c] {
            if (c.field == 1) press(ui::kKeyReturn);
            codes().kysytxt[c.field].setText(c.before);
            // Puts the field in the state it has on being entered, after the text was set from
            // outside. In that state the first character replaces the whole text, so "VI" becomes
            // "AX", while Right first lifts it and "NIMI" grows to "NIMIX".
            t->replaceOnFirstKey = core::TypeOver::Entered;
            for (const int key : c.keys) {
                if (key > typed) {
                    t.driver.typeText(std::string(1, static_cast<char>(key - typed)));
                } else {
                    press(key);
                }
            }
            EXPECT_EQ(codes().kysytxt[c.field].text(), c.after) << c.name;
            // Goes back from the name to the code, because Up cancels the dialog from the code
            // alone. Cancelling unticks the type again for the next case.
            if (c.field == 1) press(ui::kKeyUp);
            codes().kysytxt[0].setText("");
            press(ui::kKeyUp);
        });
        press(ui::kKeySpace);
        ASSERT_EQ(w().pkopt[3].value(), ui::kUnchecked) << c.name;
    }
}

TEST_F(CardWindowKeys, ANewConnectionCodeGetsTheNameTypedAndABlankOneUnticksTheType) {
    loadCard("4");
    toPaymentCardBox();
    press(ui::kKeyDown, 3);
    press(ui::kKeySpace);
    t.driver.whenModal("cdlii", [this] {
        // An unknown code leaves the name empty for the user to fill in; the second Down, from the
        // name, confirms both.
        type("xy");
        EXPECT_EQ(codes().kysytxt[1].text(), "");
        press(ui::kKeyDown);
        type("UUSI PANKKI");
        press(ui::kKeyDown);
    });
    press(ui::kKeySpace);
    EXPECT_EQ(w().cardLine().substr(61, 2), "XY");
    // The table is rewritten as a whole, in order of the code. Lines loaded from the file come
    // back padded to 29 columns, while the line just added keeps its own 15 characters.
    EXPECT_EQ(readBytes(path("DALMO.008")),
              cardTableBytes({padded("50: OSUUSPANKKI", 29), padded("MC: MASTERCARD", 29),
                              padded("VI: VISA", 29), "XY: UUSI PANKKI"}));

    press(ui::kKeySpace);
    // Here the dialog is confirmed, not cancelled, but with an empty code. The outcome is the
    // same: no code, no type.
    t.driver.whenModal("cdlii", [this] {
        press(ui::kKeyEscape);
        press(ui::kKeyDown);
        press(ui::kKeyDown);
    });
    press(ui::kKeySpace);
    EXPECT_EQ(w().pkopt[3].value(), ui::kUnchecked);
    EXPECT_EQ(w().cardLine().substr(61, 2), "  ");
}

// A 72-column connection terms line (DALMO.010).
std::string connectionTerms(const std::string& key, const std::vector<std::string>& amounts,
                            const std::string& phone, const std::string& merchant,
                            const std::string& industry) {
    // The widths add up to 72: the key takes 4 ("VI:3" is code, colon and usage digit), four
    // amounts of 8 take 32, the code repeated takes 2, then come 12, 11 and 11. It holds for a key
    // of 4 characters and exactly four amounts.
    std::string line = key;
    for (const std::string& amount : amounts) line += padded(amount, 8);
    return line + key.substr(0, 2) + padded(phone, 12) + padded(merchant, 11) +
           padded(industry, 11);
}

TEST_F(CardWindowKeys, TheTermsDialogOpensWithTheConnectionTermsOrTheLastValues) {
    writeBytes(path("DALMO.010"),
               cardTableBytes(
                   {connectionTerms("  :1", {"2", "40", "140", "2000"}, "0201111", "0000000", ""),
                    connectionTerms("VI:3", {"5", "60", "200", "9000"}, "0207654321", "0009999",
                                    "5999")}));
    // SetUp filled the lists before DALMO.010 existed, so they are loaded once more.
    core::fillLookupLists(*t);
    struct Case {
        const char* card;
        int type;
        const char* caption;
        const char* termsCode;
        bool merchantShown;
        std::vector<std::string> fields;  // kysytxt(2) to kysytxt(8)
        std::string connectionLine;
    };
    // The order of the cases matters. Where a connection has no terms of its own, the dialog keeps
    // what the previous asking left: card 5 shows the 5, 60 and 9000 of card 4, and card 602 the
    // 2, 40 and 2000 of card 600. The name after "AX=" is empty because DALMO.008 has no such
    // code.
    const std::vector<Case> cases = {
        // Terms of the connection: every field from them, the authorisation limit included.
        {"4",
         3,
         "Luottokortti",
         "VI",
         true,
         {"5", "60", "200", "9000", "0207654321", "0009999", "5999"},
         "  liittymän VI=VISA korteille"_w},
        // None: the type's limit, no merchant number, the rest as the last asking left them.
        {"5",
         3,
         "Luottokortti",
         "MC",
         true,
         {"5", "60", "130", "9000", "0207654321", "0000000", ""},
         "  liittymän MC=MASTERCARD korteille"_w},
        // A domestic bank card: no merchant fields, the terms of every domestic bank card.
        {"600",
         1,
         "Pankkikortti",
         "  ",
         false,
         {"2", "40", "140", "2000", "0201111", "0000000", ""},
         "  liittymän 50=OSUUSPANKKI korteille"_w},
        // A bank card of a card company's code has its own terms and merchant number.
        {"602",
         1,
         "Pankkikortti",
         "AX",
         true,
         {"2", "40", "150", "2000", "0201111", "0000000", ""},
         "  liittymän AX= korteille"_w},
    };
    // Every asking below is cancelled, so the file must still hold the same bytes at the end.
    const std::string termsBefore = readBytes(path("DALMO.011"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        w().Tkoodi9.setFocus();
        press(ui::kKeyEscape);
        loadCard(c.card);
        ui::CheckBox& allowed = w().pkopt[c.type + 3];
        allowed.setFocus();
        // Cards 4 and 600 have terms and come up ticked, so the box is first cleared; the Space
        // further down then ticks it and opens the dialog. Cards 5 and 602 start unticked.
        if (allowed.value() != ui::kUnchecked) press(ui::kKeySpace);
        t.driver.whenModal("cdkor", [this, &c] {
            EXPECT_EQ(terms().caption(), c.caption);
            EXPECT_EQ(terms().termsCode, c.termsCode);
            EXPECT_EQ(terms().kysytxt[7].visible(), c.merchantShown);
            EXPECT_EQ(terms().kysLab[8].visible(), c.merchantShown);
            // The dialog shrinks when the merchant fields are hidden, so its height tells which of
            // the two layouts was chosen.
            EXPECT_EQ(terms().height(), c.merchantShown ? 3400 : 2745);
            EXPECT_FALSE(terms().kopFra.visible());
            EXPECT_EQ(terms().mklab.caption(), c.connectionLine);
            for (int field = 2; field <= 8; ++field) {
                EXPECT_EQ(terms().kysytxt[field].text(),
                          c.fields[static_cast<std::size_t>(field - 2)])
                    << field;
            }
            EXPECT_EQ(focused(), "kysytxt(2)");
            EXPECT_EQ(t->lastFieldHelp, 83);
            // Up from the minimum cancels.
            press(ui::kKeyUp);
        });
        press(ui::kKeySpace);
        EXPECT_FALSE(terms().visible());
        EXPECT_EQ(allowed.value(), ui::kUnchecked);
        EXPECT_EQ(focused(), std::string("pkopt(") + std::to_string(c.type + 3) + ")");
    }
    EXPECT_EQ(readBytes(path("DALMO.011")), termsBefore);
    EXPECT_TRUE(printed().empty());
}

TEST_F(CardWindowKeys, TheTermsAreCheckedFieldByFieldAndCopiedToTheConnection) {
    // Set before the dialog is first asked, since the phone number proposed at the first use comes
    // from here.
    t->registry.set("Asiakas", "VarmennusPuh", "0800123");
    loadCard("5");
    w().pkopt[6].setFocus();
    t.driver.whenModal("cdkor", [this] {
        const core::MainWindow& main = core::mainWindow(*t);
        EXPECT_EQ(terms().left(), (main.width() - terms().width()) / 2 + main.left());
        // The first use: the shop's usual terms and the installation's phone.
        EXPECT_EQ(terms().kysytxt[2].text(), "1");
        EXPECT_EQ(terms().kysytxt[3].text(), "50");
        EXPECT_EQ(terms().kysytxt[5].text(), "30000");
        EXPECT_EQ(terms().kysytxt[6].text(), "0800123");
        EXPECT_EQ(terms().kysytxt[2].backColor(), ui::kBlack);
        // Digits only, at most 8 of them in an amount; Esc empties.
        type("12a<");
        EXPECT_EQ(terms().kysytxt[2].text(), "12");
        press(ui::kKeyEscape);
        type("1234567890");
        EXPECT_EQ(terms().kysytxt[2].text(), "12345678");
        // The checks keep the focus in the field.
        struct Step {
            int field;
            const char* typed;
            int16_t message;
        };
        // Each step starts by asserting where the focus is, which also checks the step before.
        // After "0" draws 77 the focus must still be in field 2, and after "10" it must be in
        // field 3. There "5", smaller than the 10 just accepted, draws 78 and "50" passes. Message
        // 0 stands for no message.
        for (const Step& step :
             {Step{2, "0", 77}, Step{2, "10", 0}, Step{3, "5", 78}, Step{3, "50", 0},
              Step{4, "150", 0}, Step{5, "9", 78}, Step{5, "30000", 0}, Step{6, "0", 79},
              Step{6, "0800123", 0}, Step{7, "", 79}, Step{7, "1234", 0}}) {
            const std::string field = "kysytxt(" + std::to_string(step.field) + ")";
            ASSERT_EQ(focused(), field) << step.typed;
            press(ui::kKeyEscape);
            type(step.typed);
            press(ui::kKeyReturn);
            EXPECT_EQ(messages(), step.message == 0 ? std::vector<int16_t>{}
                                                    : std::vector<int16_t>{step.message})
                << field << " " << step.typed;
        }
        // The merchant number is filled up with leading zeros on leaving: 1234 becomes 0001234,
        // seven digits. The nine digits typed below become eleven, the full width of the column.
        EXPECT_EQ(terms().kysytxt[7].text(), "0001234");
        EXPECT_EQ(focused(), "kysytxt(8)");
        EXPECT_EQ(t->lastFieldHelp, 58);
        // Unlike the fields before it, this one takes letters and signs and keeps lower case.
        type("a-1");
        press(ui::kKeyUp);
        type("123456789");
        press(ui::kKeyDown);
        EXPECT_EQ(terms().kysytxt[7].text(), "00123456789");
        EXPECT_EQ(terms().kysytxt[8].text(), "a-1");
        // Right lifts the replace-on-first-key state, and Enter then leaves the last field with
        // its text unchanged and brings up the question.
        press(ui::kKeyRight);
        press(ui::kKeyReturn);

        // The copy question, ticked and focused.
        EXPECT_EQ(terms().height(), 5300);
        EXPECT_TRUE(terms().kopFra.visible());
        EXPECT_TRUE(terms().mklab.visible());
        EXPECT_FALSE(terms().pklab.visible());
        // While the question is up the fields are no Tab stops, so Tab cannot lead back into
        // values already checked.
        EXPECT_FALSE(terms().kysytxt[2].tabStop());
        EXPECT_EQ(focused(), "kysChk");
        EXPECT_EQ(t->lastFieldHelp, 110);
        EXPECT_EQ(terms().kysChk.value(), ui::kChecked);
        // Space toggles the box, a letter ticks it and Esc unticks it; Left leaves it unticked.
        // The box is left unticked here so that what happens on coming back can be seen.
        press(ui::kKeySpace);
        EXPECT_EQ(terms().kysChk.value(), ui::kUnchecked);
        type("x");
        EXPECT_EQ(terms().kysChk.value(), ui::kChecked);
        press(ui::kKeyEscape);
        EXPECT_EQ(terms().kysChk.value(), ui::kUnchecked);
        press(ui::kKeyLeft);
        EXPECT_EQ(terms().kysChk.value(), ui::kUnchecked);
        // Up goes back to the minimum, and the question goes.
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "kysytxt(2)");
        EXPECT_EQ(terms().height(), 3400);
        EXPECT_FALSE(terms().kopFra.visible());
        // Seven presses for the fields 2 to 8. The question comes up ticked again, although it was
        // left unticked: the last Enter copies the terms to the connection, and DALMO.010 is
        // written.
        press(ui::kKeyReturn, 7);
        EXPECT_EQ(focused(), "kysChk");
        press(ui::kKeyReturn);
    });
    press(ui::kKeySpace);
    EXPECT_FALSE(terms().visible());
    EXPECT_EQ(w().pkopt[6].value(), ui::kChecked);
    EXPECT_EQ(focused(), "pkopt(6)");
    // One string serves both tables. The connection line is keyed "MC:3"; the card's line drops
    // "MC:" with substr(3) and puts the card code in ten columns in front, giving 10 + 69 = 79
    // columns. The new line for card 5 goes between 4 and 600.
    const std::string saved =
        connectionTerms("MC:3", {"10", "50", "150", "30000"}, "0800123", "00123456789", "a-1");
    EXPECT_EQ(readBytes(path("DALMO.010")), cardTableBytes({saved}));
    EXPECT_EQ(readBytes(path("DALMO.011")),
              cardTableBytes({kVisaTerms, padded("5", 10) + saved.substr(3), kCoopTerms}));
}

TEST_F(CardWindowKeys, TheDomesticQuestionAsksForOtherBankCardsAndTabNeverReachesItsCatchers) {
    loadCard("600");
    w().pkopt[4].setFocus();
    // Card 600 comes with terms, so this press unticks the usage and the one after the handler is
    // registered opens the dialog.
    press(ui::kKeySpace);
    t.driver.whenModal("cdkor", [this] {
        // Four Enters accept the proposed amounts 1, 50, 150 and 30000 as they stand and reach the
        // phone, which is the last field for a domestic card.
        press(ui::kKeyReturn, 4);
        type("0800");
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "kysChk");
        EXPECT_TRUE(terms().pklab.visible());
        EXPECT_FALSE(terms().mklab.visible());
        EXPECT_EQ(terms().pklab.caption(), "  muillekin PANKKIKORTEILLE ?");
        // Tab means nothing on the question: the catchers below it are no Tab stops, and nothing
        // is saved past the box.
        t.driver.pressKey(ui::kKeyTab, ui::kShiftMask);
        t.driver.pressKey(ui::kKeyTab);
        EXPECT_EQ(focused(), "kysChk");
        EXPECT_TRUE(terms().visible());
        // The catcher before the box leads back to the phone, the last field shown.
        terms().Check2.setFocus();
        EXPECT_EQ(focused(), "kysytxt(6)");
        EXPECT_EQ(terms().height(), 2745);
        EXPECT_FALSE(terms().kopFra.visible());
        // Enter in the phone field brings the question up again, Esc unticks it and the last Enter
        // saves. With the box unticked no connection terms are written, so DALMO.010 does not even
        // come into being.
        press(ui::kKeyReturn);
        press(ui::kKeyEscape);
        // Enter on the unticked box: saved, for this card alone.
        press(ui::kKeyReturn);
    });
    press(ui::kKeySpace);
    EXPECT_FALSE(terms().visible());
    EXPECT_EQ(w().pkopt[4].value(), ui::kChecked);
    EXPECT_FALSE(platform::fileExists(path("DALMO.010")));
    // The merchant number is stored as seven zeros although its field was hidden, and the
    // connection code is two blanks, as for every domestic card without a card company's code.
    const std::string coop = padded("600", 10) + '1' + padded("1", 8) + padded("50", 8) +
                             padded("150", 8) + padded("30000", 8) + "  " + padded("0800", 12) +
                             padded("0000000", 11) + padded("", 11);
    EXPECT_EQ(readBytes(path("DALMO.011")), cardTableBytes({kVisaTerms, coop}));
}

TEST_F(CardWindowKeys, TheNameIsRequiredAndUpGoesBackToAnEmptyCode) {
    type("8");
    // The first Enter accepts the new code, the second moves to the name.
    press(ui::kKeyReturn, 2);
    ASSERT_EQ(focused(), "TNIMI9");
    press(ui::kKeyReturn);
    EXPECT_EQ(messages(), std::vector<int16_t>{24});
    EXPECT_EQ(focused(), "TNIMI9");
    // Characters past the 32nd are dropped, and the case is kept as typed. Up then abandons the
    // new card without a message, emptying both fields.
    type(std::string(40, 'n'));
    EXPECT_EQ(w().TNIMI9.text(), std::string(32, 'n'));
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "Tkoodi9");
    EXPECT_EQ(w().Tkoodi9.text(), "");
    EXPECT_EQ(w().TNIMI9.text(), "");
    EXPECT_TRUE(messages().empty());
}

TEST_F(CardWindowKeys, AConfirmedConnectionCodeIsKeptAndABlankOneUnticksTheType) {
    loadCard("600");
    // Sets the dialog's fields by hand and calls the window's own step, so no dialog is opened.
    // Column 56 is offset 55 of the card line, where the bank card's code stands.
    codes().setEditedColumn(56);
    codes().kysytxt[0].setText("ND");
    codes().kysytxt[1].setText("NORDEA");
    w().liittyma(1);
    EXPECT_EQ(w().cardLine().substr(55, 2), "ND");
    EXPECT_EQ(w().pkopt[1].value(), ui::kChecked);
    // The new code goes between MC and VI, and like any line just added it is not padded.
    EXPECT_EQ(readBytes(path("DALMO.008")),
              cardTableBytes({padded("50: OSUUSPANKKI", 29), padded("MC: MASTERCARD", 29),
                              "ND: NORDEA", padded("VI: VISA", 29)}));

    // The name is left filled in to show that the code alone decides: with an empty code the type
    // is unticked and the two columns are blanked.
    codes().kysytxt[0].setText("");
    codes().kysytxt[1].setText("EI KOODIA");
    w().liittyma(1);
    EXPECT_EQ(w().pkopt[1].value(), ui::kUnchecked);
    EXPECT_EQ(w().cardLine().substr(55, 2), "  ");
    // A code beginning with a blank is listed until the next load but never stored.
    EXPECT_EQ(readBytes(path("DALMO.008")),
              cardTableBytes({padded("50: OSUUSPANKKI", 29), padded("MC: MASTERCARD", 29),
                              "ND: NORDEA", padded("VI: VISA", 29)}));
}

// The terms dialog's fields as the user left them.
void fillCardTerms(CardTermsDialog& dialog, const std::string& code, bool copy) {
    // In field order from kysytxt(2) on, so field 2 reads index 0 and field 8 index 6. The
    // merchant number already has its leading zeros, since no field is left by key here to add
    // them.
    const std::vector<std::string> typed = {"1",       "50",      "150", "30000",
                                            "0800123", "0001234", "5411"};
    for (int field = 2; field <= 8; ++field) {
        dialog.kysytxt[field].setText(typed[static_cast<std::size_t>(field - 2)]);
    }
    dialog.kysChk.setValue(copy ? ui::kChecked : ui::kUnchecked);
    dialog.termsCode = code;
}

// The terms from their usage digit on, under the connection code given.
std::string copiedTerms(char usage, const std::string& code) {
    // 1 + 32 + 2 + 12 + 11 + 11 = 69 columns, the part that both tables share. "  :" in front
    // makes a connection line of 72, a card code in ten columns a card line of 79.
    return usage + padded("1", 8) + padded("50", 8) + padded("150", 8) + padded("30000", 8) +
           padded(code, 2) + padded("0800123", 12) + padded("0001234", 11) + padded("5411", 11);
}
const std::string kCopiedTerms = copiedTerms('1', "  ");

TEST_F(CardWindowKeys, DomesticTermsCopiedGoUnderTwoBlanksAndToEveryDomesticBankCard) {
    // A second till on the same data, with its own lists in memory. Its load time is kept before
    // anything is saved, to be compared with the stamp afterwards.
    TestTill other(t, "02");
    prepareCardTill(other);
    const double loadedAt = other->settingsLoadedTime;

    loadCard("600");
    codes().setEditedColumn(56);
    fillCardTerms(terms(), "  ", true);
    // Both tills were prepared at the same moment. One second later the save gets a stamp strictly
    // greater than the other till's load time, which the comparison below needs.
    t.clock->advanceMs(1000);
    w().liittyma(6);

    EXPECT_EQ(readBytes(path("DALMO.010")), cardTableBytes({"  :" + kCopiedTerms}));
    // Card 600 gets its old line replaced and 601 a line it did not have. Card 602 is passed over
    // because of its code AX, and the terms of card 4 are untouched.
    EXPECT_EQ(readBytes(path("DALMO.011")),
              cardTableBytes({kVisaTerms, padded("600", 10) + kCopiedTerms,
                              padded("601", 10) + kCopiedTerms}));
    ASSERT_EQ(printed().size(), 1U);
    const std::vector<std::string> report = printed()[0];
    EXPECT_EQ(report[0], " ****** KÄYTTÖEHTOJEN KOPIOINTI ***** "_w);
    // Searched for instead of indexed, so the report may gain or lose other lines. The cards
    // reached are listed by the first 36 columns of their line after one blank.
    EXPECT_NE(std::find(report.begin(), report.end(), " KÄYTTÖEHDOT SUOMALAISET PANKKIKORTIT"_w),
              report.end());
    EXPECT_NE(std::find(report.begin(), report.end(), " Alin ostoraja :       1 euro"),
              report.end());
    EXPECT_NE(std::find(report.begin(), report.end(), " " + kCoopRange.substr(0, 36)),
              report.end());
    EXPECT_NE(std::find(report.begin(), report.end(), " " + kNordeaRange.substr(0, 36)),
              report.end());
    EXPECT_EQ(std::find(report.begin(), report.end(), " " + kAmexBankRange.substr(0, 36)),
              report.end());
    EXPECT_FALSE(w().Tkoodi9.enabled());

    // The other till reloads the card lists at its next refresh.
    EXPECT_GT(settingsStamp(), loadedAt);
    // Until this call the other till still works with the lists it loaded before the copy. The
    // newer stamp in the control record is what tells it to load them again.
    core::refreshSystemRecords(*other);
    EXPECT_EQ(listLines(other->cardTables.terms),
              (std::vector<std::string>{kVisaTerms, padded("600", 10) + kCopiedTerms,
                                        padded("601", 10) + kCopiedTerms}));
    EXPECT_EQ(listLines(other->cardTables.connectionTerms),
              std::vector<std::string>{"  :" + kCopiedTerms});
}

TEST_F(CardWindowKeys, TermsKeptForOneCardReplaceItsLineAndPrintTheCardWithTheChange) {
    loadCard("4");
    codes().setEditedColumn(62);
    fillCardTerms(terms(), "VI", false);
    // The argument is 6 here and in the copying test, yet the usage digit comes out as 3 here and
    // as 1 there, so the argument does not say which usage is meant.
    w().liittyma(6);
    const std::string visaTerms = padded("4", 10) + copiedTerms('3', "VI");
    EXPECT_EQ(readBytes(path("DALMO.011")), cardTableBytes({visaTerms, kCoopTerms}));
    EXPECT_FALSE(platform::fileExists(path("DALMO.010")));
    ASSERT_EQ(printed().size(), 1U);
    // Lines are padded to 38 columns, apart from the change line, which is 37 characters long and
    // comes as it is. The credit card's column carries the amounts, and "EI" fills the columns of
    // the two usages this card does not have.
    const std::vector<std::string> expected = {
        padded("             KORTTIKAUPPA", 38),
        padded("", 38),
        padded(" ************************************", 38),
        padded(" KORTTINUMERO  : 4..................U", 38),
        padded(" VISA", 38),
        padded(" ************************************", 38),
        padded("", 38),
        padded(" ------------------------------------", 38),
        padded(" Luottokortti  : VI VISA", 38),
        padded(" Varmennukset  : puh 0800123", 38),
        padded(" Jäsen numero  : 0001234"_w, 38),
        padded(" ------------------------------------", 38),
        padded("", 38),
        padded(" KÄYTTÖEHDOT   :     PK     PL     LK"_w, 38),
        padded(" ------------------------------------", 38),
        padded(" Alin osto     :     EI     EI      1", 38),
        padded(" Hlötiedot     :     EI     EI     50"_w, 38),
        padded(" Varmennus     :     EI     EI    150", 38),
        padded(" Ylin osto     :     EI     EI  30000", 38),
        padded(" ------------------------------------", 38),
        padded("", 38),
        " TIEDOT ON MUUTETTU 13.12.26 12:00:00",
        padded("               ANNA AHO", 38),
        padded("", 38),
    };
    EXPECT_EQ(printed()[0], expected);
    // The view shows the slip's last 23 lines.
    const std::vector<std::string> shown = w().korpic.lines();
    // The slip has 24 lines, so the view drops the first, the shop's name, and starts at
    // expected[1].
    ASSERT_EQ(shown.size(), 23U);
    EXPECT_EQ(shown.front(), expected[1]);
    EXPECT_EQ(shown.back(), expected.back());
}

TEST_F(CardWindowKeys, ThePrintoutShowsAtMostTwoShopLinesAndTheLast22Lines) {
    t->shopHeader2 = "TORIKATU 1";
    t->shopHeader3 = "00100 HELSINKI";
    loadCard("4");
    // Builds the printout for the loaded card without a save. The third shop line is set above but
    // gives way to the blank line in lines[2].
    w().korkuitti();
    const std::vector<std::string> lines = listLines(w().korlista);
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[1], core::centreReceiptLine("TORIKATU 1"));
    EXPECT_EQ(lines[2], std::string(38, ' '));
    EXPECT_EQ(lines[3], " ************************************ ");
    EXPECT_EQ(w().korpic.lines(), lines);
}

TEST_F(CardWindowKeys, DroppingAUsageRemovesItsTermsAtTheSave) {
    loadCard("4");
    toPaymentCardBox();
    // Box 8 to 0, 9, 3 and then 6: the usage is reached right after its type.
    press(ui::kKeyDown, 4);
    ASSERT_EQ(focused(), "pkopt(6)");
    press(ui::kKeyEscape);
    passTheLastBox();
    EXPECT_EQ(readBytes(path("DALMO.011")), cardTableBytes({kCoopTerms}));
    // The card line itself did not change: no slip.
    EXPECT_EQ(printed().size(), 0U);
}

TEST_F(CardWindowKeys, AFailedRewriteReloadsTheStoredTableAndPrintsNoSlip) {
    type("7");
    // One Enter to accept the new code and one to reach the name.
    press(ui::kKeyReturn, 2);
    type("UUSI");
    press(ui::kKeyReturn);
    const std::string before = readBytes(path("DALMO.009"));
    {
        // The block keeps the failure to the save itself: it ends before the file is read back.
        // The focus must still return to the code field, so a failed save does not trap the user
        // in the window.
        testing_support::FailingChange failing(1);
        passTheLastBox();
    }
    EXPECT_EQ(readBytes(path("DALMO.009")), before);
    EXPECT_EQ(printed().size(), 0U);
    // The list shows what is stored: the new card is not in it.
    EXPECT_EQ(listLines(t->cardTables.ranges),
              (std::vector<std::string>{kVisaRange, kMasterRange, kCoopRange, kNordeaRange,
                                        kAmexBankRange}));
    // Checked through t.boxes because this prompt has no message number, and messages() would both
    // ignore and clear it. The prompt names the table that could not be written.
    ASSERT_EQ(t.boxes.shown().size(), 1U);
    EXPECT_TRUE(t.boxes.shown()[0].prompt.starts_with("Korttitaulukkoa DALMO.009"));
}

}  // namespace
}  // namespace cards
