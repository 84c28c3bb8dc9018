// The settings window driven from the keyboard: the page list, the fields of each page with their
// typing filters and focus orders, the boxes, the purge limit date and the receipt text.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/installation_options.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/period_dates.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/period_day_tag.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/metrics.h"

namespace admin {
namespace {

using namespace platform::literals;

// The half is noon. Expected day numbers are whole, so the tests also show that the time of day is
// dropped.
constexpr double kToday = 40310.5;  // 12.05.2010
// A quarter past the whole day 40000. The earliest purge limit is the day before, 39999 or
// 05.07.2009.
constexpr double kFirstJournalDay = 40000.25;

// The list is kept as a pointer, not copied: tests may ask which list was printed, but its lines
// are those it holds at the time of asking.
struct PrintedList {
    int16_t kind;
    const ui::ListBox* list;
};

// The settings window in front of a till whose journal starts on 06.07.2009, with the calls it
// makes out of the window noted: the module switch, the print dispatcher and the seller dialog.
class SettingsKeysTill : public testing::Test {
  protected:
    void SetUp() override {
        t.clock->set(kToday);
        core::manageDataFiles(*t, 0);
        // The journal gets its one record before the window is first asked for, because the
        // window's earliest limit and record counts depend on it.
        core::enterWriteMode(*t);
        core::LogRecord record;
        record.setType(core::LogRecordType::SaleLine);
        record.eventTime = kFirstJournalDay;
        core::appendLogRecord(*t, record);
        core::leaveWriteMode(*t);
        // Set before w() creates the window; without this value the purge option would be greyed
        // and its page could not be opened.
        t->registry.set("Asiakas", "Poistoajo", "On");
        // The three hooks only note the call, so no module changes, nothing is printed and no
        // dialog waits for an answer.
        t.hooks.switchModule = [this](core::Till&, int16_t job) { switches.push_back(job); };
        t.hooks.dispatchPrintList = [this](core::Till&, core::DocumentKind kind,
                                           ui::ListBox* list) {
            printed.push_back({static_cast<int16_t>(kind), list});
        };
        t.hooks.responsibleSellerDialog = [this](core::Till&) { ++sellerDialogs; };
        t->currentModule = core::kSettingsModule;
        t->storeRecord.storeId = "01";
        w().show();
        // The records are changed above, so the fields are filled again before a test looks at
        // them.
        w().luesivut(*t);
        core::stepPeriodDate(*t, -1, 0);
    }

    // The first call creates the window, so settings that it reads while loading must be in place
    // before that.
    SettingsWindow& w() { return t.app.form<SettingsWindow>(*t); }
    void type(std::string_view text) { t.driver.typeText(text); }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    std::string focused() { return t.driver.focusedName(); }
    // Focuses the option of the page and opens it with Enter.
    void open(SettingsPage page) {
        // Focusing an option also reloads the pages from the records, so an edit left unsaved by
        // an earlier step is gone when the page opens.
        w().mlyopt[static_cast<int>(page)].setFocus();
        press(ui::kKeyReturn);
    }
    // The preview shows the slip composed for the page.
    bool previewShown() {
        std::vector<std::string> lines;
        for (int row = 0; row < w().mlylista.listCount(); ++row)
            lines.push_back(w().mlylista.list(row));
        // An empty list is refused first; otherwise a preview that was never drawn would equal a
        // slip that was never composed.
        return !lines.empty() && w().Picture2.lines() == lines;
    }
    int64_t historyLength() {
        // A negative length counts as 0, so callers can compare sizes before the first save as
        // well.
        return std::max<int64_t>(0, platform::fileLength(t->workFolder + "DALMO.016"));
    }
    // The purge page saved with the limit day, as its hidden box's Enter saves it.
    void savePurgeWithLimit(int32_t limitDay) {
        // Earlier message boxes are dropped, so that the check for exactly one box counts those of
        // this save alone.
        t.boxes.clear();
        open(SettingsPage::Purge);
        w().setPurgeLimitDay(limitDay);
        // Enter on box 18 moves the focus to box 19, and getting the focus is what makes that box
        // save.
        w().Chk[18].setFocus();
        press(ui::kKeyReturn);
    }
    // The limit refused before anything was printed or purged, with a box naming the open day.
    void expectLimitRefused(const std::string& openDay) {
        // An assertion, not an expectation: the lines below read the first box and need it to
        // exist. It ends only this helper, not the calling test.
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].title, " HUOMAUTUS");
        EXPECT_NE(t.boxes.shown()[0].prompt.find(openDay), std::string::npos)
            << t.boxes.shown()[0].prompt;
        EXPECT_EQ(focused(), "pvmix");
        // These hold only while nothing has been saved or printed earlier in the same test, so
        // refused limits must be tried before an accepted one.
        EXPECT_EQ(historyLength(), 0);
        EXPECT_TRUE(printed.empty());
    }

    testing_support::TestTill t{"01"};
    std::vector<int16_t> switches;
    std::vector<PrintedList> printed;
    int sellerDialogs = 0;
};

// Checks the window as it opens, before any key. The text fields are compared with the table of
// specs, so a field added there is covered here without a change to the test.
TEST_F(SettingsKeysTill, TheWindowComesUpOnTheShopPageWithItsHiddenPagesAndStops) {
    EXPECT_EQ(w().width(), 12015);
    EXPECT_EQ(w().height(), 6915);
    EXPECT_EQ(w().borderStyle(), ui::kBorderNone);
    EXPECT_EQ(focused(), "mlyopt(6)");
    EXPECT_TRUE(w().mlyopt[6].value());
    EXPECT_EQ(w().mlyopt[6].caption(), "Myymälä ja kassa"_w);
    EXPECT_EQ(w().mlyfram[6].caption(), "Myymälä ja kassa"_w);
    EXPECT_TRUE(w().mlyfram[6].isShown());
    for (int page : {3, 7, 8, 9}) EXPECT_FALSE(w().mlyopt[page].visible()) << page;
    // The stops lie below what their frames show and still take the focus.
    for (ui::Control* stop : std::vector<ui::Control*>{&w().Optexit[0], &w().Optexit[1]}) {
        EXPECT_TRUE(stop->visible());
        EXPECT_GE(stop->top(), w().mlyfra.height());
    }
    // The triggers must count as visible to be able to take the focus, so they are placed below
    // the frame's height instead of being hidden.
    for (int box : {kReceiptSaveBox, kPurgeSaveBox}) {
        EXPECT_TRUE(w().Chk[box].visible());
        EXPECT_GE(w().Chk[box].top(), w().mlyfram[0].height());
    }
    for (const TextFieldSpec& spec : textFieldSpecs()) {
        EXPECT_EQ(w().yrtie[spec.index].maxLength(), spec.maxLength) << spec.index;
        EXPECT_EQ(w().Label1[spec.index].caption(), platform::w(spec.label)) << spec.index;
        // Compared by address: the field must sit in the very frame of the page its spec names, or
        // it would show on another page.
        EXPECT_EQ(w().yrtie[spec.index].container(), &w().mlyfram[static_cast<int>(spec.page)]);
    }
    EXPECT_EQ(w().Tekstirivit.maxLength(), 150);
    EXPECT_EQ(w().tily[11].caption(), "0");
    EXPECT_FALSE(w().Bar.visible());
}

// The value is compared with its case: "Ei" and a missing value grey the page, while "ei" offers
// it just as "On" does.
TEST(SettingsWindowLoad, ThePurgePageIsOfferedOnlyWhenPoistoajoIsNotExactlyEi) {
    struct Case {
        const char* value;  // null: no value
        bool offered;
    };
    for (const Case& c :
         {Case{nullptr, false}, Case{"Ei", false}, Case{"ei", true}, Case{"On", true}}) {
        // A new till for each case, since the option is settled when the window is created; the
        // value is therefore written before the form is asked for.
        testing_support::TestTill t{"01"};
        if (c.value != nullptr) t->registry.set("Asiakas", "Poistoajo", c.value);
        const ui::OptionButton& purge = t.app.form<SettingsWindow>(*t).mlyopt[2];
        EXPECT_EQ(purge.enabled(), c.offered) << (c.value == nullptr ? "missing" : c.value);
        // A greyed page names the setting that allows it.
        EXPECT_EQ(purge.toolTipText().find("[Asiakas] arvo Poistoajo") != std::string::npos,
                  !c.offered)
            << purge.toolTipText();
    }
}

// Starts on option 6 and goes up. Five steps reach option 0 because the hidden option 3 is passed
// over between 4 and 2.
TEST_F(SettingsKeysTill, TheArrowsWalkTheShownPagesAndUpPastTheTopReturnsToTheMenu) {
    std::vector<std::string> walk;
    for (int step = 0; step < 5; ++step) {
        press(ui::kKeyUp);
        walk.push_back(focused());
        // The digit stands at position 7 of a name such as "mlyopt(5)", so this ties the current
        // page to the focused option at each step.
        EXPECT_EQ(std::to_string(static_cast<int>(w().currentPage())), focused().substr(7, 1));
        EXPECT_EQ(t->lastFieldHelp, focused() == "mlyopt(0)" ? 47 : 48);
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"mlyopt(5)", "mlyopt(4)", "mlyopt(2)", "mlyopt(1)",
                                              "mlyopt(0)"}));
    for (int page : {1, 2, 4, 5, 6}) EXPECT_FALSE(w().mlyfram[page].isShown()) << page;
    EXPECT_EQ(w().mlyfram[0].caption(), "Pankkiliittymä"_w);
    EXPECT_EQ(w().mlyfram[0].foreColor(), *ui::qbColor(1));
    // A letter on the page list neither moves the focus nor leaves the window.
    type("x");
    EXPECT_EQ(focused(), "mlyopt(0)");
    EXPECT_TRUE(switches.empty());

    // Up on the topmost option asks for module 0 and puts the list back on the shop page, where it
    // stood when the window opened.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "mlyopt(6)");
    EXPECT_TRUE(w().mlyopt[6].value());
    EXPECT_EQ(switches, (std::vector<int16_t>{0}));

    // Option 6 is the last one shown, so Down stays there; the unchanged number of switches shows
    // that only the top end leaves the window.
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "mlyopt(6)");
    EXPECT_TRUE(w().mlyopt[6].value());
    EXPECT_EQ(switches.size(), 1u);
}

TEST_F(SettingsKeysTill, EnterOnAnOptionOpensItsPageAtItsFirstField) {
    struct Case {
        SettingsPage page;
        const char* first;
        // Whether the first typed key replaces the old content. The receipt text is the exception:
        // it is edited further, not typed over.
        bool replaces;
        int16_t help;
    };
    for (const Case& c : {Case{SettingsPage::Bank, "yrtie(0)", true, 73},
                          Case{SettingsPage::Purge, "pvmix", true, 39},
                          Case{SettingsPage::Receipts, "Tekstirivit", false, 50},
                          Case{SettingsPage::Invoicing, "yrtie(5)", true, 78},
                          Case{SettingsPage::Shop, "yrtie(30)", true, 132}}) {
        open(c.page);
        EXPECT_EQ(focused(), c.first);
        // The cast gives null when the focus is on something other than a text box, and the
        // assertion stops before the colours are read through it.
        auto* field = dynamic_cast<ui::TextBox*>(t.driver.focused());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->backColor(), ui::kBlack);
        EXPECT_EQ(field->foreColor(), ui::kWhite);
        EXPECT_EQ(t->replaceOnFirstKey, c.replaces ? core::TypeOver::Entered : core::TypeOver::None)
            << c.first;
        EXPECT_EQ(t->lastFieldHelp, c.help);
        // The two frames have traded colours: the list now has qbColor(1) and the opened page the
        // caption colour.
        EXPECT_EQ(w().mlyfra.foreColor(), *ui::qbColor(1));
        EXPECT_EQ(w().mlyfram[static_cast<int>(c.page)].foreColor(), core::frameCaptionColour(*t));
        EXPECT_TRUE(previewShown()) << c.first;
        // Back to the list: the pages are reloaded and the list is in the frame colour again.
        w().yrtie[7].setText("kesken");
        w().mlyopt[static_cast<int>(c.page)].setFocus();
        EXPECT_EQ(w().yrtie[7].text(), "") << c.first;
        EXPECT_EQ(w().mlyfra.foreColor(), core::frameCaptionColour(*t));
        EXPECT_EQ(field->backColor(), ui::kWhite);
    }
}

TEST_F(SettingsKeysTill, TheStatisticsPageRecountsOnEveryVisitAndPrintsItsSlipOnEnter) {
    w().mlyopt[1].setFocus();
    // The caption is blanked by hand, then the page is left and entered again. Only a fresh count
    // can bring back the "1" for the single journal record.
    w().tily[3].setCaption("");
    w().mlyopt[0].setFocus();
    w().mlyopt[1].setFocus();
    EXPECT_EQ(w().tily[3].caption(), "1");
    EXPECT_EQ(w().fileStatistics[FileStatisticsRow::Journal].total, 1);
    EXPECT_TRUE(printed.empty());

    // This page has no field to open, so Enter prints its slip and the focus stays on the option.
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "mlyopt(1)");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].kind, 6);
    // The printed list is the window's own mlylista, the same one that the preview is compared
    // with.
    EXPECT_EQ(printed[0].list, &w().mlylista);
    EXPECT_TRUE(previewShown());
    EXPECT_EQ(w().mlylista.list(8), " Tapahtumia           1      0      1 ");
}

// Every page's preview shows its slip whole, down to the last line and across every column, also
// under a shop header of three lines; the printed size where the slip fits at it.
TEST_F(SettingsKeysTill, EveryPreviewShowsItsSlipWhole) {
    // Three header lines make the slips longer, which is the hard case for fitting the height.
    t->shopHeader1 = "MALLIKAUPPA OY";
    t->shopHeader2 = "KAUPPAKATU 1";
    t->shopHeader3 = "00100 HELSINKI";
    for (const SettingsPage page :
         {SettingsPage::Bank, SettingsPage::FileStatistics, SettingsPage::Purge,
          SettingsPage::Receipts, SettingsPage::Invoicing, SettingsPage::Shop}) {
        SCOPED_TRACE(static_cast<int>(page));
        open(page);
        ASSERT_TRUE(previewShown());
        const ui::PictureBox& preview = w().Picture2;
        std::size_t widest = 0;
        for (const std::string& line : preview.lines()) widest = std::max(widest, line.size());
        EXPECT_LE(w().mlylista.listCount() * preview.textHeight(), preview.height())
            << w().mlylista.listCount() << " lines";
        // The width is measured on a line of X as long as the longest line, so it does not depend
        // on which letters the slip happens to hold.
        EXPECT_LE(preview.textWidth(std::string(widest, 'X')), preview.width());
        // Smaller type is allowed only when it is needed: if the lines would fit at 9.75, the
        // preview must use that size.
        if (w().mlylista.listCount() * ui::textHeightTwips(9.75) <= preview.height()) {
            EXPECT_EQ(preview.fontSize(), 9.75);
        }
        press(ui::kKeyUp);
    }
}

// The preview follows each change the moment it is made, in the field that has the focus: what
// the slip would print, never the value before the last key or click.
TEST_F(SettingsKeysTill, EveryPreviewFollowsEachChangeAtOnce) {
    const auto trimmedPreview = [this] {
        std::vector<std::string> lines;
        for (const std::string& line : w().Picture2.lines()) lines.push_back(platform::trim(line));
        return lines;
    };
    struct Case {
        const char* what;
        SettingsPage page;
        // The action runs after the page is open. It must make the change in the focused control,
        // since slipFollows ignores changes in a control without the focus.
        std::function<void()> change;
        std::string line;  // as the preview shows it, blanks round it trimmed
    };
    const std::vector<Case> cases = {
        {"+ in the limit date", SettingsPage::Purge,
         [this] {
             // Caret 0 is on the day, so + takes the default limit 05.07.2009 to 06.07.2009.
             w().pvmix.setSelStart(0);
             press(ui::kKeyAdd);
         },
         "Rajapäiväys : 06.07.2009"_w},
        {"a click on Tuotteet", SettingsPage::Purge, [this] { t.driver.click(w().Chk[15]); },
         "Saa poistaa : tuotteet"},
        {"a key on Asiakkaat", SettingsPage::Purge,
         [this] {
             // A letter key toggles a box, so pressing A ticks it and its name appears on the
             // slip.
             w().Chk[13].setFocus();
             press('A');
         },
         "Saa poistaa : asiakkaat"},
        {"the office typed", SettingsPage::Bank, [this] { type("123"); }, "Toimipiste : 123"},
        {"the first account typed", SettingsPage::Invoicing,
         [this] {
             w().yrtie[5].setFocus();
             type("FI12");
         },
         "tilinro 1: FI12"},
        {"the store typed", SettingsPage::Shop,
         [this] {
             w().yrtie[33].setFocus();
             type("07");
         },
         "Myymälän tunnus ....: 07"_w},
        {"the receipt text typed", SettingsPage::Receipts, [this] { type("HEI"); }, "HEI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text typed in the previous case is replaced from the records, so each case starts
        // from saved values.
        w().luesivut(*t);
        open(c.page);
        const std::vector<std::string> before = trimmedPreview();
        // The line must be absent first, otherwise finding it afterwards would not prove that the
        // change put it there. Exactly one afterwards also rules out lines appended to an old
        // slip.
        ASSERT_EQ(std::count(before.begin(), before.end(), c.line), 0);
        c.change();
        const std::vector<std::string> after = trimmedPreview();
        EXPECT_EQ(std::count(after.begin(), after.end(), c.line), 1);
        EXPECT_TRUE(previewShown());
    }
}

// The pages walked by Enter from their first field: the fields in order, then the save, which
// ends on the page's option.
TEST_F(SettingsKeysTill, EnterWalksEachPageInItsOrderAndTheLastFieldSaves) {
    struct Case {
        SettingsPage page;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases{
        {SettingsPage::Bank,
         {"yrtie(0)", "yrtie(1)", "yrtie(2)", "yrtie(4)", "yrtie(10)", "yrtie(11)", "yrtie(12)",
          "yrtie(13)"}},
        {SettingsPage::Invoicing,
         {"yrtie(5)", "yrtie(6)", "yrtie(15)", "Chk(6)", "yrtie(7)", "yrtie(8)", "yrtie(3)",
          "yrtie(16)"}},
        {SettingsPage::Shop,
         {"yrtie(30)", "yrtie(31)", "yrtie(32)", "yrtie(33)", "yrtie(34)", "yrtie(35)"}},
    };
    for (const Case& c : cases) {
        open(c.page);
        std::vector<std::string> walked{focused()};
        for (std::size_t step = 1; step < c.order.size(); ++step) {
            // Odd steps use Down and even steps Enter, so both keys are shown to walk the same
            // order.
            press(step % 2 == 0 ? ui::kKeyReturn : ui::kKeyDown);
            walked.push_back(focused());
        }
        EXPECT_EQ(walked, c.order);
        // Up goes back the same way.
        press(ui::kKeyUp);
        // From the last field Up reaches the one before it, for example yrtie(12) on the bank
        // page. The Down that follows returns to the last field, so the next Enter saves.
        EXPECT_EQ(focused(), c.order[c.order.size() - 2]);
        press(ui::kKeyDown);
        const int64_t history = historyLength();
        printed.clear();
        press(ui::kKeyReturn);
        const std::string page = std::to_string(static_cast<int>(c.page));
        EXPECT_TRUE(t.boxes.shown().empty()) << page;
        // One save adds 960 bytes to the history file. The size is compared with that before the
        // key because the pages of earlier cases have already been saved.
        EXPECT_EQ(historyLength(), history + 960) << page;
        ASSERT_EQ(printed.size(), 1u) << page;
        EXPECT_EQ(printed[0].kind, 6);
        EXPECT_EQ(focused(), "mlyopt(" + page + ")");
    }
}

TEST_F(SettingsKeysTill, UpOnAPagesFirstFieldReloadsThePagesAndReturnsToItsOption) {
    // The first field of a page is the one place where Up gives the page up: the typed text is
    // lost because the record behind it is empty.
    open(SettingsPage::Bank);
    type("kauppa");
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "mlyopt(0)");
    EXPECT_EQ(w().yrtie[0].text(), "");
    EXPECT_EQ(w().mlyfra.foreColor(), core::frameCaptionColour(*t));
}

TEST_F(SettingsKeysTill, TheTextFieldsTakeWhatTheirTablesSay) {
    struct Case {
        int field;
        const char* typed;  // UTF-8
        const char* shown;  // UTF-8
    };
    for (const Case& c : {
             // Each case mixes characters that the field takes with some that it refuses or
             // changes. "kivikkö 1<>" loses the angle brackets and is upper-cased with its ö,
             // "c:varo.txt" loses both colon and point, and "7,5" gets a point for its comma.
             Case{0, "kivikkö 1<>", "KIVIKKÖ 1"},
             Case{1, "12a3", "123"},
             Case{4, "0x1", "01"},
             Case{10, "c:tili.txt", "ctili.txt"},
             Case{12, "c:varo.txt", "cvarotxt"},
             Case{5, "fi12 abc", "FI12 ABC"},
             Case{15, "7,5", "7.5"},
             Case{3, "1234567-8x", "1234567-8"},
             Case{7, "09-123 <4>", "09-123 4"},
             Case{35, "/data.set/", "/dataset/"},
         }) {
        const TextFieldSpec& spec = textFieldSpec(c.field);
        open(spec.page);
        w().yrtie[c.field].setFocus();
        // The old text would show up in the result if the first key failed to replace it. The
        // replacement is armed again after setting the text, so the case does not rely on how the
        // field was entered.
        w().yrtie[c.field].setText("VANHA");
        t->replaceOnFirstKey = core::TypeOver::Entered;
        type(platform::w(c.typed));
        EXPECT_EQ(w().yrtie[c.field].text(), platform::w(c.shown)) << c.field;
    }
}

TEST_F(SettingsKeysTill, TheIdentificationFieldsAreLeftInTheirDigits) {
    open(SettingsPage::Bank);
    w().yrtie[1].setFocus();
    w().yrtie[1].setText("555");
    t->replaceOnFirstKey = core::TypeOver::Entered;
    // A letter typed first is not taken, and still empties the field.
    type("a");
    EXPECT_EQ(w().yrtie[1].text(), "");
    // Enter leaves the emptied field, and leaving pads it: no digits at all become nine zeros.
    press(ui::kKeyReturn);
    EXPECT_EQ(w().yrtie[1].text(), "000000000");
    for (const auto& [typed, left] : {std::pair{"7", "007"}, std::pair{"123", "123"}}) {
        // Enter has moved on to the next field, so field 2 is entered again. That arms the
        // replacement, and "123" replaces the "007" of the first round instead of being added to
        // it.
        w().yrtie[2].setFocus();
        type(typed);
        press(ui::kKeyReturn);
        EXPECT_EQ(w().yrtie[2].text(), left);
    }
    EXPECT_EQ(w().yrtie[2].backColor(), ui::kWhite);
    EXPECT_EQ(w().yrtie[2].selStart(), 0);
}

TEST_F(SettingsKeysTill, EscEmptiesRightKeepsTheTextAndTabEndLeftDoNothing) {
    open(SettingsPage::Shop);
    type("KAUPPA");
    press(ui::kKeyEscape);
    EXPECT_EQ(w().yrtie[30].text(), "");
    type("OY");
    // Down and Up leave the field and enter it again, so the next key would replace "OY". Right
    // then cancels that, and the text typed after it is added.
    press(ui::kKeyDown);
    press(ui::kKeyUp);
    press(ui::kKeyRight);
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::None);
    w().yrtie[30].setSelStart(2);
    type(" AB");
    EXPECT_EQ(w().yrtie[30].text(), "OY AB");
    for (int key : {ui::kKeyTab, ui::kKeyEnd, ui::kKeyLeft}) {
        // Position 2 lies inside "OY AB", so a move by either Left or End would be seen.
        w().yrtie[30].setSelStart(2);
        press(key);
        EXPECT_EQ(focused(), "yrtie(30)");
        EXPECT_EQ(w().yrtie[30].selStart(), 2) << key;
    }
}

TEST_F(SettingsKeysTill, TheSettlementBankShowsTheBanksName) {
    // The entries carry the code, a colon and a name padded with blanks; the caption must show the
    // name without them.
    t->cardTables.bankCodes.add("01: OSUUSPANKKI               ");
    t->cardTables.bankCodes.add("31: HANDELSBANKEN             ");
    open(SettingsPage::Bank);
    w().yrtie[4].setFocus();
    type("3");
    // One digit is looked up as "3 " and matches no entry, so no name appears until the second
    // digit is typed.
    EXPECT_EQ(w().ltpk.caption(), "");
    type("1");
    EXPECT_EQ(w().ltpk.caption(), "HANDELSBANKEN");
    press(ui::kKeyEscape);
    EXPECT_EQ(w().ltpk.caption(), "");
}

TEST_F(SettingsKeysTill, TheBoxesToggleOnEveryKeyButTheirOwnAndEnterWalksThem) {
    open(SettingsPage::Receipts);
    w().Chk[1].setFocus();
    EXPECT_EQ(t->lastFieldHelp, 143);
    struct Case {
        int key;
        int value;
    };
    // The cases build on each other. Up, Down and A toggle in turn, Esc unticks and a second Esc
    // leaves the box unticked, Left changes nothing, and Space ticks it once through the control's
    // own handling.
    for (const Case& c : {Case{ui::kKeyUp, ui::kChecked}, Case{ui::kKeyDown, ui::kUnchecked},
                          Case{'A', ui::kChecked}, Case{ui::kKeyEscape, ui::kUnchecked},
                          Case{ui::kKeyEscape, ui::kUnchecked}, Case{ui::kKeyLeft, ui::kUnchecked},
                          Case{ui::kKeySpace, ui::kChecked}}) {
        press(c.key);
        EXPECT_EQ(w().Chk[1].value(), c.value) << c.key;
        EXPECT_EQ(focused(), "Chk(1)");
    }
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "Chk(2)");
    EXPECT_EQ(t->lastFieldHelp, 144);
    w().Chk[4].setFocus();
    printed.clear();
    // Enter on box 4 is the page's save: one history entry, one print, and the focus back on the
    // option.
    press(ui::kKeyReturn);
    EXPECT_EQ(historyLength(), 960);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(focused(), "mlyopt(4)");

    // Tab from the last box never reaches the hidden box after it: only Enter saves the page.
    open(SettingsPage::Receipts);
    w().Chk[4].setFocus();
    press(ui::kKeyTab);
    // Still the size after the one save above, so Tab did not set off another.
    EXPECT_EQ(historyLength(), 960);
    EXPECT_NE(focused(), "Chk(5)");
    EXPECT_TRUE(t.driver.focused()->inSight()) << focused();

    open(SettingsPage::Invoicing);
    w().Chk[6].setFocus();
    EXPECT_EQ(t->lastFieldHelp, 164);
    // The box stands among the text fields of this page, so Enter follows the page's order to
    // yrtie(7) instead of going to the next box, and Up finds the way back.
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "yrtie(7)");
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "Chk(6)");
}

TEST_F(SettingsKeysTill, ThePurgeBoxesLeadToTheHiddenBoxThatSavesThePurgePage) {
    open(SettingsPage::Purge);
    // Without a limit of today the two reset boxes are disabled and the walk would begin at box
    // 12.
    press(ui::kKeyEnd);  // today
    press(ui::kKeyReturn);
    std::vector<std::string> walked{focused()};
    std::vector<int16_t> helps{t->lastFieldHelp};
    // Eight presses lead from box 10 to box 18. The help changes from 147 to 148 at box 12, where
    // the reset boxes end.
    for (int box = 10; box < 18; ++box) {
        press(ui::kKeyReturn);
        walked.push_back(focused());
        helps.push_back(t->lastFieldHelp);
    }
    EXPECT_EQ(walked,
              (std::vector<std::string>{"Chk(10)", "Chk(11)", "Chk(12)", "Chk(13)", "Chk(14)",
                                        "Chk(15)", "Chk(16)", "Chk(17)", "Chk(18)"}));
    EXPECT_EQ(helps, (std::vector<int16_t>{147, 147, 148, 148, 148, 148, 148, 148, 148}));
    // Box 18 hands the focus to box 19, which saves on getting it.
    press(ui::kKeyReturn);
    // The hidden box saves the page: the purge runs, its boxes untick and the option has the
    // focus again.
    EXPECT_TRUE(t.boxes.shown().empty()) << t.boxes.shown().front().prompt;
    EXPECT_GT(historyLength(), 0);
    for (int box = 10; box <= 18; ++box) EXPECT_EQ(w().Chk[box].value(), 0) << box;
    EXPECT_EQ(focused(), "mlyopt(2)");
}

// A limit that reaches into a till's open day is refused on the page before anything is
// printed or purged, naming the till and its day, and the limit has the focus again; one before
// the day is taken. The other till's marker counts as well as this till's.
TEST_F(SettingsKeysTill, ALimitReachingIntoAnOpenDayIsRefusedOnThePage) {
    // Till 02's day began after record 1 with its sale of 07.07.2009 (record 2).
    core::enterWriteMode(*t);
    core::LogRecord sale;
    sale.setType(core::LogRecordType::SaleLine);
    sale.eventTime = kFirstJournalDay + 1;
    sale.storeId = "01";
    sale.tillId = "02";
    core::appendLogRecord(*t, sale);
    core::leaveWriteMode(*t);
    testing_support::writeBytes(t.folder->file("DALMO.02@"), "1\r\n");
    const int32_t openDay = static_cast<int32_t>(kFirstJournalDay) + 1;
    // The first day of the open period, a later day and today are refused alike, so the rule is
    // about reaching the day, not about hitting it exactly.
    for (const int32_t limit : {openDay, openDay + 1, static_cast<int32_t>(kToday)}) {
        SCOPED_TRACE(limit);
        savePurgeWithLimit(limit);
        expectLimitRefused("kassan 02 päivä alkoi 07.07.2009"_w);
        // A refused purge must also leave the other till's marker file in place.
        EXPECT_TRUE(platform::fileExists(t.folder->file("DALMO.02@")));
    }
    // The day before the open day is 06.07.2009, the date of the journal's first record, and is
    // the latest limit taken here.
    savePurgeWithLimit(openDay - 1);
    EXPECT_TRUE(t.boxes.shown().empty()) << t.boxes.shown().front().prompt;
    EXPECT_GT(historyLength(), 0);
}

// A till with no marker counts too: till 02 logged in on 07.07.2009 and sold on 08.07.2009 without
// closing a day; its day, found in the journal, began with its login.
TEST_F(SettingsKeysTill, AnOpenDayOfATillWithoutAMarkerIsRefusedOnThePage) {
    core::enterWriteMode(*t);
    // The two days are counted from the first journal day: the login falls on day 40001 and the
    // sale on 40002.
    for (const auto& [type, day] : {std::pair{core::LogRecordType::SystemOpened, 1},
                                    std::pair{core::LogRecordType::SaleLine, 2}}) {
        core::LogRecord record;
        record.setType(type);
        record.eventTime = kFirstJournalDay + day;
        record.storeId = "01";
        record.tillId = "02";
        core::appendLogRecord(*t, record);
    }
    core::leaveWriteMode(*t);
    // Makes sure that no marker exists; with one, the refusal would not show that the day was
    // found in the journal.
    ASSERT_FALSE(platform::fileExists(t.folder->file("DALMO.02@")));
    const int32_t openDay = static_cast<int32_t>(kFirstJournalDay) + 1;
    // The first limit, 40001, is a day with a login and no sale. Its refusal shows that the open
    // day is counted from the login.
    for (const int32_t limit : {openDay, openDay + 1, static_cast<int32_t>(kToday)}) {
        SCOPED_TRACE(limit);
        savePurgeWithLimit(limit);
        expectLimitRefused("kassan 02 päivä alkoi 07.07.2009"_w);
    }
    // One day before the login is free, and the purge runs without a message.
    savePurgeWithLimit(openDay - 1);
    EXPECT_TRUE(t.boxes.shown().empty()) << t.boxes.shown().front().prompt;
    EXPECT_GT(historyLength(), 0);
}

TEST_F(SettingsKeysTill, TheLimitDateStepsByThePartUnderTheCaretWithinTheJournalAndToday) {
    open(SettingsPage::Purge);
    EXPECT_EQ(w().pvmix.text(), "05.07.2009");
    // Typing has no effect on the date; it changes by steps only.
    type("1");
    EXPECT_EQ(w().pvmix.text(), "05.07.2009");
    struct Case {
        int caret;
        int key;
        const char* shown;
        int16_t help;
    };
    // Each case starts from the date the one before left. Caret 0 adds a day, caret 4 adds 30 days
    // (06.07. to 05.08.) and caret 1 takes a day off. With the caret in the year, the step would
    // pass a limit, so the date stops at 05.07.2009 or 12.05.2010 and the help turns from 39 to
    // 46.
    for (const Case& c :
         {Case{0, ui::kKeyAdd, "06.07.2009", 39}, Case{4, ui::kKeyPlus, "05.08.2009", 39},
          Case{1, ui::kKeySubtract, "04.08.2009", 39}, Case{7, ui::kKeyMinus, "05.07.2009", 46},
          Case{7, ui::kKeyAdd, "12.05.2010", 46}, Case{3, ui::kKeyHome, "05.07.2009", 46},
          Case{3, ui::kKeyEnd, "12.05.2010", 46}}) {
        w().pvmix.setSelStart(c.caret);
        press(c.key);
        EXPECT_EQ(w().pvmix.text(), c.shown) << c.caret << " " << c.key;
        // The caret stays where it was although the text was rewritten, so the same key can be
        // repeated.
        EXPECT_EQ(w().pvmix.selStart(), c.caret);
        EXPECT_EQ(t->lastFieldHelp, c.help) << c.shown;
    }
    EXPECT_EQ(
        testing_support::periodDayTag(w().shownPeriodDays().day(core::PeriodField::PurgeLimitDate)),
        " 40310");
}

TEST_F(SettingsKeysTill, OnlyALimitOfTodayOffersTheBalancesForResetting) {
    open(SettingsPage::Purge);
    EXPECT_FALSE(w().Chk[10].enabled());
    // The limit is still the earliest one, so Enter passes over the disabled boxes 10 and 11.
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "Chk(12)");

    open(SettingsPage::Purge);
    press(ui::kKeyEnd);
    EXPECT_TRUE(w().Chk[10].enabled());
    EXPECT_TRUE(w().Chk[11].enabled());
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "Chk(10)");
    // Space ticks box 10, Enter moves to box 11 and Space ticks that too, so both have a tick to
    // lose below.
    press(ui::kKeySpace);
    press(ui::kKeyReturn);
    press(ui::kKeySpace);
    EXPECT_EQ(w().Chk[11].value(), ui::kChecked);

    w().pvmix.setFocus();
    // The date is already today and cannot go further, so the boxes stay enabled. The - that
    // follows steps the day, because entering the field put the caret at 0, and yesterday disables
    // and unticks both.
    press(ui::kKeyAdd);
    EXPECT_TRUE(w().Chk[10].enabled());
    press(ui::kKeySubtract);
    EXPECT_FALSE(w().Chk[10].enabled());
    EXPECT_FALSE(w().Chk[11].enabled());
    EXPECT_EQ(w().Chk[10].value(), ui::kUnchecked);
    EXPECT_EQ(w().Chk[11].value(), ui::kUnchecked);

    // Esc and Up put the earliest limit back; Up also goes to the page's option.
    press(ui::kKeyEscape);
    EXPECT_EQ(w().pvmix.text(), "05.07.2009");
    EXPECT_EQ(
        testing_support::periodDayTag(w().shownPeriodDays().day(core::PeriodField::PurgeLimitDate)),
        " 39999");
    // Moves the limit away from the earliest day first, so that Up has something to put back.
    press(ui::kKeyEnd);
    press(ui::kKeyUp);
    EXPECT_EQ(w().pvmix.text(), "05.07.2009");
    // The till's own copy of the limit is restored along with the shown text.
    EXPECT_EQ(t->periodDates.purgeLimitDate, 39999);
    EXPECT_EQ(focused(), "mlyopt(2)");
}

TEST_F(SettingsKeysTill, TheReceiptTextBreaksLinesAndLeavesAtItsEnds) {
    open(SettingsPage::Receipts);
    EXPECT_EQ(w().receiptTextCaret(), 0);
    // On an empty text Enter does not break the line but moves on to the first box.
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "Chk(0)");
    EXPECT_EQ(w().Tekstirivit.text(), "");

    open(SettingsPage::Receipts);
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "Chk(0)");

    open(SettingsPage::Receipts);
    // In this field "<" and ">" become "@", unlike in the text fields yrtie, where they are
    // swallowed.
    type("KIITOS <>");
    press(ui::kKeyReturn);
    EXPECT_EQ(w().Tekstirivit.text(), "KIITOS @@\r\n");
    // "KIITOS @@" has 9 characters and the line break 2, so the caret stands at 11, on the new
    // empty line.
    EXPECT_EQ(w().receiptTextCaret(), 11);
    EXPECT_EQ(focused(), "Tekstirivit");
    // Enter on an empty last line means the text is finished: the focus moves on and the trailing
    // break is dropped.
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "Chk(0)");
    EXPECT_EQ(w().Tekstirivit.text(), "KIITOS @@");

    open(SettingsPage::Receipts);
    w().Tekstirivit.setText("A\r\nB\r\n\r\n");
    // Set by code to the end of the first line, so the window has not yet seen this caret when the
    // next key arrives.
    w().Tekstirivit.setSelStart(1);
    press(ui::kKeyDown);  // the caret is remembered
    EXPECT_EQ(focused(), "Tekstirivit");
    press(ui::kKeyDown);  // and has not moved: the last line
    EXPECT_EQ(focused(), "Chk(0)");
    // Leaving the text drops its empty last lines and rebuilds the receipt's end lines.
    EXPECT_EQ(w().Tekstirivit.text(), "A\r\nB");
    // Two lines, not four: the empty ones at the end are gone from the receipt as well.
    ASSERT_EQ(w().tekstilista.listCount(), 2);
    EXPECT_EQ(w().tekstilista.list(1), core::centreReceiptLine("B"));

    open(SettingsPage::Receipts);
    w().Tekstirivit.setText("A\r\nB");
    w().Tekstirivit.setSelStart(1);
    press(ui::kKeyUp);  // the caret is remembered
    EXPECT_EQ(focused(), "Tekstirivit");
    press(ui::kKeyUp);  // and has not moved: the first line
    EXPECT_EQ(focused(), "mlyopt(4)");
    // Back on the list, the edit that was not saved is put back from the record.
    EXPECT_EQ(w().Tekstirivit.text(), "");

    open(SettingsPage::Receipts);
    press(ui::kKeyEscape);
    EXPECT_EQ(w().Tekstirivit.text(), "");
    // With an empty text the caret is on the first line already, so a single Up leaves for the
    // option.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "mlyopt(4)");
}

TEST_F(SettingsKeysTill, LeavingTheFrontPutsAnUnsavedEditBack) {
    open(SettingsPage::Bank);
    w().yrtie[4].setFocus();
    type("12");
    w().leaveFront(*t);
    // The blank bank code of the record has two characters, so the restored field shows two blanks
    // instead of an empty text.
    EXPECT_EQ(w().yrtie[4].text(), "  ");
    EXPECT_EQ(w().mlyfra.foreColor(), core::frameCaptionColour(*t));
    EXPECT_EQ(w().mlyfram[0].foreColor(), *ui::qbColor(1));
    // While choosing, there is nothing to put back.
    w().mlyopt[0].setFocus();
    w().yrtie[4].setText("12");
    w().leaveFront(*t);
    EXPECT_EQ(w().yrtie[4].text(), "12");
}

TEST_F(SettingsKeysTill, CommandOneStartsTheFurtherSettingsAndNamesThemWhenTheyCannotStart) {
    for (bool starts : {true, false}) {
        // The launcher stands in for the real start and can be told to fail; in both cases the
        // attempt itself must be noted once.
        t.launcher.companionsStart = starts;
        t.launcher.started.clear();
        open(SettingsPage::Invoicing);
        EXPECT_TRUE(t.driver.click(w().Command1));
        ASSERT_EQ(t.launcher.started.size(), 1u);
        EXPECT_EQ(t.launcher.started[0].program.filename(), "asetukset.exe");
        EXPECT_EQ(t.launcher.started[0].style, platform::WindowStyle::NormalFocus);
        if (starts) {
            EXPECT_TRUE(t.boxes.shown().empty());
        } else {
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_EQ(t.boxes.shown()[0].prompt,
                      "Ohjelmaa asetukset.exe ei voitu käynnistää. Tarkista, että ohjelma on "
                      "asennettu."_w);
        }
        // The message of the failing start must not be counted in a later round.
        t.boxes.clear();
    }
}

TEST_F(SettingsKeysTill, CtrlWithAKeyHandsTheTillToAnotherSellerWhenNothingHasTheFocus) {
    struct Case {
        int key;
        int shift;
        bool opens;
    };
    // The Shift state must be Ctrl and nothing else, and the key something other than Ctrl itself,
    // which also arrives with the Ctrl bit set.
    for (const Case& c :
         {Case{'S', ui::kCtrlMask, true}, Case{'S', ui::kCtrlMask + ui::kShiftMask, false},
          Case{'S', 0, false}, Case{ui::kKeyControl, ui::kCtrlMask, false}}) {
        sellerDialogs = 0;
        int key = c.key;
        int shift = c.shift;
        // The window's handler is called directly, since a key sent through the driver would go to
        // the focused control.
        w().onKeyDown(key, shift);
        EXPECT_EQ(sellerDialogs, c.opens ? 1 : 0) << c.key << " " << c.shift;
        // The key is consumed, set to 0, only when the dialog was opened; otherwise it passes on
        // unchanged.
        EXPECT_EQ(key == 0, c.opens);
    }
}

}  // namespace
}  // namespace admin
