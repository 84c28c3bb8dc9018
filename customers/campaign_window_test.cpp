// The campaign window from the keyboard, on the headless windows: a campaign named, dated, given
// a benefit and limits, and saved by moving past the last box. The print goes to a dispatcher
// that keeps the lines it was handed and the campaign's number when it was printed.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/limit_marks.h"
#include "core/main_window.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "search/search_window.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/period_day_tag.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace customers {
namespace {

using namespace platform::literals;

constexpr double kCampaignToday = 40000.4;  // 06.07.2009

class CampaignWindowKeys : public testing::Test {
  protected:
    CampaignWindowKeys() {
        t->app = &t.app;
        t.clock->set(kCampaignToday);
        testing_support::writeNumberedMessages(*t);
        testing_support::RegisterDataSet data;
        data.key("CVAKIOT");
        data.product("200", "NAULA");
        data.write(t.folder->path());
        core::manageDataFiles(*t, 0);
        t->shopHeader1 = "KAUPPA";
        t.hooks.dispatchPrintList = [this](core::Till&, core::DocumentKind kind,
                                           ui::ListBox* list) {
            printedKinds.push_back(static_cast<int16_t>(kind));
            printed.clear();
            for (int row = 0; row < list->listCount(); ++row) printed.push_back(list->list(row));
            // The save has numbered a new campaign before its print.
            printedNumbers.push_back(window.campaignNumber());
        };
        core::mainWindow(*t).show();
        window.show();
        window.akoodi4.setFocus();
    }

    void press(int key, int times = 1) {
        for (int n = 0; n < times; ++n) t.driver.pressKey(key);
    }
    std::string focused() const { return t.driver.focusedName(); }
    std::vector<int16_t> messages() const {
        std::vector<int16_t> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) {
            const std::string prompt = platform::trim(box.prompt);
            if (prompt.rfind("viesti ", 0) == 0)
                shown.push_back(static_cast<int16_t>(platform::leadingNumber(prompt.substr(7))));
        }
        return shown;
    }
    // A new campaign of the name, the focus in its start date.
    void startCampaign(const std::string& name) {
        t.driver.typeText(name);
        press(ui::kKeyReturn);
        ASSERT_EQ(focused(), "pvmin(3)");
    }
    // Campaign SYKSY at 10 % for the customer group VAKIOT, the focus back in its box.
    void fillSyksyWithGroupLimit() {
        startCampaign("SYKSY");
        press(ui::kKeyReturn, 2);
        t.driver.typeText("10");
        press(ui::kKeyReturn, 2);
        ASSERT_EQ(focused(), "pvc(10)");
        press(ui::kKeySpace);
        t.driver.typeText("vakiot");
        press(ui::kKeyReturn);
        press(ui::kKeyDown);
        ASSERT_EQ(focused(), "pvc(10)");
    }
    std::vector<std::string> previewShown() const {
        std::vector<std::string> lines;
        for (int row = 0; row < window.aselista.listCount(); ++row)
            lines.push_back(window.aselista.list(row));
        return lines;
    }

    testing_support::TestTill t;
    BenefitWindow& window = t.app.form<BenefitWindow>(*t);
    std::vector<int16_t> printedKinds;
    std::vector<std::string> printed;
    std::vector<std::string> printedNumbers;
};

TEST_F(CampaignWindowKeys, ANameTypedStartsANewCampaignDatedTodayAndUpLeavesIt) {
    EXPECT_EQ(t->lastFieldHelp, 43);
    EXPECT_TRUE(window.Nuoli[19].visible());
    EXPECT_FALSE(window.pvmin[3].enabled());
    // Nothing happens on an empty name; a comma and the list keys' characters are not typed.
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "akoodi4");
    t.driver.typeText("syk,sy;");
    t.driver.typeText("ä"_w);
    EXPECT_EQ(window.akoodi4.text(), "SYKSYÄ"_w);
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "pvmin(3)");
    EXPECT_EQ(window.campaignNumber(), "");
    EXPECT_EQ(window.pvmin[3].text(), "06.07.2009");
    EXPECT_EQ(window.pvmin[2].text(), "06.07.2009");
    EXPECT_EQ(testing_support::periodDayTag(
                  window.shownPeriodDays().day(core::PeriodField::BenefitStart)),
              " 40000");
    EXPECT_EQ(t->lastFieldHelp, 39);
    // The date's focus shows the preview's top and the header block.
    ASSERT_GE(window.aselista.listCount(), 12);
    EXPECT_EQ(window.aselista.list(3), " KAMPANJA : SYKSYÄ"_w);
    EXPECT_EQ(window.aselista.list(8), " VOIMASSA : 06.07.2009 - 06.07.2009");
    EXPECT_EQ(window.aselista.list(10), " HINTAETU : asiakasetua ei ole");

    // Up from the start empties the name and clears the window; Up from the name leaves.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "akoodi4");
    EXPECT_EQ(window.akoodi4.text(), "");
    EXPECT_EQ(window.pvmin[3].text(), "");
    EXPECT_EQ(window.aselista.listCount(), 0);
    EXPECT_FALSE(window.hetu[0].enabled());
}

TEST_F(CampaignWindowKeys, DateKeysStepThePartUnderTheCaretAndStopAtTheLimits) {
    const struct {
        int field;
        int caret;
        int key;
        const char* shown;
    } cases[] = {
        {3, 0, ui::kKeyAdd, "07.07.2009"},
        {3, 1, ui::kKeyPlus, "07.07.2009"},
        {3, 4, ui::kKeyAdd, "05.08.2009"},
        {3, 7, ui::kKeySubtract, "06.07.2008"},
        {3, 0, ui::kKeyMinus, "05.07.2009"},
        {3, 0, ui::kKeyHome, "13.09.1996"},
        {3, 0, ui::kKeyEnd, "31.12.2078"},
        {2, 6, ui::kKeyAdd, "06.07.2010"},
        {2, 0, ui::kKeyEnd, "31.12.2078"},
        // An end stepped below the first benefit day takes the start date.
        {2, 0, ui::kKeyHome, "06.07.2009"},
    };
    startCampaign("KESA");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.caret) + " " +
                     std::to_string(c.key));
        press(ui::kKeyUp, focused() == "pvmin(2)" ? 2 : 1);
        startCampaign("KESA");
        if (c.field == 2) press(ui::kKeyReturn);
        ui::TextBox& date = window.pvmin[c.field];
        date.setSelStart(c.caret);
        press(c.key);
        EXPECT_EQ(date.text(), c.shown);
        EXPECT_EQ(date.selStart(), c.caret);
    }
    // Typed characters change nothing.
    t.driver.typeText("7");
    EXPECT_EQ(window.pvmin[2].text(), "06.07.2009");
}

TEST_F(CampaignWindowKeys, AnEndBeforeTheStartHoldsTheFocusWithMessage102) {
    startCampaign("KESA");
    press(ui::kKeyAdd);
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), "pvmin(2)");
    press(ui::kKeyReturn);
    EXPECT_EQ(messages(), std::vector<int16_t>{102});
    EXPECT_EQ(focused(), "pvmin(2)");
    press(ui::kKeyAdd, 2);
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "hetu(0)");
}

TEST_F(CampaignWindowKeys, PercentAndPriceHoldOneBenefitWithinItsLimits) {
    t->controlRecord.maxPrice = platform::Currency::fromUnits(10);
    startCampaign("KESA");
    press(ui::kKeyReturn, 2);
    ASSERT_EQ(focused(), "hetu(0)");
    EXPECT_EQ(t->lastFieldHelp, 44);
    t.driver.typeText("1a5?");
    EXPECT_EQ(window.hetu[0].text(), "15");
    press(ui::kKeyReturn);
    // A price typed with a comma leaves with two decimals and takes the percent's place.
    t.driver.typeText("12,5");
    EXPECT_EQ(window.hetu[1].text(), "12.5");
    press(ui::kKeyUp);
    EXPECT_EQ(window.hetu[1].text(), "12.50");
    EXPECT_EQ(window.hetu[0].text(), "");
    // A percent takes the price's place; above 100 it is refused and keeps the focus.
    t.driver.typeText("150");
    press(ui::kKeyReturn);
    EXPECT_EQ(messages(), std::vector<int16_t>{13});
    EXPECT_EQ(focused(), "hetu(0)");
    t.driver.typeText("20");
    press(ui::kKeyReturn);
    EXPECT_EQ(window.hetu[0].text(), "20");
    EXPECT_EQ(window.hetu[1].text(), "");
    // A price beyond 100 times the price limit goes back to the price.
    t.driver.typeText("1001");
    press(ui::kKeyUp);
    EXPECT_EQ(messages(), (std::vector<int16_t>{13, 26}));
    EXPECT_EQ(focused(), "hetu(1)");
    // Neither a percent nor a price: message 36, and the work goes on to the boxes.
    t.driver.typeText("0");
    press(ui::kKeyUp);
    EXPECT_EQ(window.hetu[1].text(), "");
    window.hetu[0].setText("");
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    EXPECT_EQ(messages(), (std::vector<int16_t>{13, 26, 36}));
    EXPECT_EQ(focused(), "pvc(10)");
    EXPECT_EQ(window.aselista.list(10), " HINTAETU : asiakasetua ei ole");
}

TEST_F(CampaignWindowKeys, ALimitKeyTypedTwiceIsChosenAndTakenAway) {
    startCampaign("KESA");
    press(ui::kKeyReturn, 2);
    t.driver.typeText("10");
    press(ui::kKeyReturn, 2);
    ASSERT_EQ(focused(), "pvc(10)");
    EXPECT_EQ(t->lastFieldHelp, 40);
    press(ui::kKeyReturn, 3);
    ASSERT_EQ(focused(), "pvc(13)");
    press(ui::kKeySpace);
    EXPECT_EQ(window.pvc[13].value(), ui::kChecked);
    ASSERT_EQ(focused(), "haku");
    EXPECT_TRUE(window.haku.visible());
    EXPECT_EQ(window.haku.top(), window.pvc[13].top() - 35);
    EXPECT_EQ(t->lastFieldHelp, 130);

    t.driver.typeText("999");
    press(ui::kKeyReturn);
    EXPECT_TRUE(window.selection.empty());
    window.haku.setText("200");
    press(ui::kKeyReturn);
    EXPECT_EQ(window.selection, std::vector<std::string>{"T200"});
    EXPECT_EQ(window.haku.text(), "");
    std::vector<std::string> preview = previewShown();
    ASSERT_GE(preview.size(), 4u);
    EXPECT_EQ(preview[preview.size() - 4], " RAJAUKSENA ON SEURAAVAT TUOTTEET");
    EXPECT_EQ(preview[preview.size() - 2], " 200 NAULA" + std::string(27, ' '));
    t.driver.typeText("200");
    press(ui::kKeyReturn);
    EXPECT_TRUE(window.selection.empty());

    // A group by its name is kept as its record number.
    press(ui::kKeyEscape);
    ASSERT_EQ(focused(), "pvc(13)");
    press(ui::kKeyUp, 3);
    ASSERT_EQ(focused(), "pvc(10)");
    press(ui::kKeySpace);
    ASSERT_EQ(focused(), "haku");
    t.driver.typeText("vakiot");
    press(ui::kKeyReturn);
    EXPECT_EQ(window.selection, std::vector<std::string>{"C000001"});
    EXPECT_EQ(window.tlux(*t, "C000001"), "X");
    t->currentModule = '3';
    EXPECT_EQ(window.tlux(*t, "C000001"), " ");
}

// The first list of the session: no search window exists yet when the key ticks the box, and the
// tick must still not act as the user's own, which would take the focus to the search field.
TEST_F(CampaignWindowKeys, TheListKeyTicksTheBoxAndOpensItsListWithTheFocusKeptInTheBox) {
    std::vector<std::string> opened;
    t.hooks.openSearchList = [this, &opened](core::Till&, std::string_view kind) {
        opened.push_back(std::string(kind) + " " + focused() +
                         (window.haku.visible() ? " haku shown" : ""));
    };
    startCampaign("TALVI");
    press(ui::kKeyReturn, 2);
    t.driver.typeText("5");
    press(ui::kKeyReturn, 2);
    press(ui::kKeyReturn, 3);
    ASSERT_EQ(focused(), "pvc(13)");
    ASSERT_EQ(core::limitList(*t), nullptr);
    for (const int key : {ui::kKeyLess, ui::kKeyLessGreater}) {
        SCOPED_TRACE(key);
        opened.clear();
        window.pvc[13].setValue(ui::kUnchecked);
        press(key);
        EXPECT_EQ(opened, std::vector<std::string>{"T pvc(13)"});
        EXPECT_EQ(window.pvc[13].value(), ui::kChecked);
        EXPECT_EQ(focused(), "pvc(13)");
        EXPECT_EQ(window.Nuoli[0].visible(), true);
        ASSERT_NE(core::limitList(*t), nullptr);
        EXPECT_EQ(search::limitListClaimedBy(*t), 13);
        search::releaseLimitList(*t);
    }
}

TEST_F(CampaignWindowKeys, TheLastStopPrintsWritesTheFileAndStartsAgainFromTheName) {
    fillSyksyWithGroupLimit();
    press(ui::kKeyReturn, 4);

    EXPECT_EQ(printedKinds, std::vector<int16_t>{5});
    // The first campaign of the data set takes the counter's next number.
    EXPECT_EQ(printedNumbers, std::vector<std::string>{"0001"});
    const std::string stars = " " + std::string(36, '*') + " ";
    const std::string dashes = " " + std::string(36, '-') + " ";
    const std::vector<std::string> expected = {
        "                KAUPPA                ",
        std::string(38, ' '),
        stars,
        " KAMPANJA : SYKSY",
        stars,
        "",
        "",
        "",
        " VOIMASSA : 06.07.2009 - 06.07.2009",
        std::string(38, ' '),
        " ALENNUS  : 10  %",
        "",
        " RAJAUKSENA ON SEURAAVAT ASIAK.RYHMÄT"_w,
        dashes,
        " 000001     VAKIOT                   ",
        "",
    };
    EXPECT_EQ(printed, expected);
    // The dimensions left open are written as such.
    EXPECT_EQ(testing_support::readBytes(t.folder->file("a0001.0ET")),
              " 40000\r\n 40000\r\nSYKSY\r\n-10\r\n1\r\n0\r\n0\r\n0\r\n"
              "000001?????????????????????????\r\n*\r\nC000001\r\nR??????\r\nS??????\r\n"
              "T?????????????\r\n");
    EXPECT_TRUE(platform::fileExists(t.folder->file("DALMO.007")));
    EXPECT_FALSE(platform::fileExists(t.folder->file("as.tmp")));
    EXPECT_EQ(focused(), "akoodi4");
    EXPECT_EQ(window.akoodi4.text(), "");
    EXPECT_EQ(window.campaignNumber(), "");

    // Loaded again by its name, with its number.
    startCampaign("SYKSY");
    EXPECT_EQ(window.campaignNumber(), "0001");
    EXPECT_EQ(window.hetu[0].text(), "10");
    EXPECT_EQ(window.selection,
              (std::vector<std::string>{"C000001", "R??????", "S??????", "T?????????????"}));
    EXPECT_EQ(window.pvc[10].value(), ui::kChecked);
}

// Killed at every write of the save, the next start finds the campaign file and the benefit table
// both as before or both as after, and says nothing.
TEST_F(CampaignWindowKeys, AKilledSaveLeavesTheCampaignAndItsTableWholeOrNotAtAll) {
    fillSyksyWithGroupLimit();
    press(ui::kKeyReturn, 3);
    ASSERT_EQ(focused(), "pvc(13)");
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            press(ui::kKeyReturn);
        },
        [&] { return testing_support::freshStartIsQuiet(t); },
        [](const std::string& name) {
            return name == "DALMO.007" || name.find(".0ET") != std::string::npos;
        });
    EXPECT_GT(table.points, 4);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace customers
