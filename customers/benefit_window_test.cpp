/*
 * Runs the campaign window without a screen and checks its period days, its loading and its
 * preview for the save. The loading tests share a fixture that writes campaign files into a
 * temporary folder and loads them by name through akoodi4 and htarjlue. The preview test calls
 * asekuitti, aseyht and asenayta in order, then compares the lines, the ticks and the limit lists
 * left in the folder.
 */
#include "customers/benefit_window.h"

#include <gtest/gtest.h>

#include "core/period_dates.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/period_day_tag.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/headless.h"

namespace customers {
namespace {

using namespace platform::literals;

TEST(BenefitWindow, ShowsAndReloadsTheBenefitPeriod) {
    testing_support::TestTill t;
    ui::HeadlessUi ui;
    t->app = &ui.app;
    auto& window = ui.app.form<BenefitWindow>(*t);
    t->periodDates.benefitStart = 40000;
    t->periodDates.benefitEnd = 40000;
    // Field 2 moves by one day, from 40000 to 40001, and the window's text and day number follow.
    EXPECT_EQ(core::stepPeriodDate(*t, 2, 1), "07.07.2009");
    // 40000 + 30000 would be 70000, but the day is held at 65380, which is 31.12.2078.
    EXPECT_EQ(core::stepPeriodDate(*t, 3, 30000), "31.12.2078");
    EXPECT_EQ(window.pvmin[2].text(), "07.07.2009");
    EXPECT_EQ(
        testing_support::periodDayTag(window.shownPeriodDays().day(core::PeriodField::BenefitEnd)),
        " 40001");
    EXPECT_EQ(testing_support::periodDayTag(
                  window.shownPeriodDays().day(core::PeriodField::BenefitStart)),
              " 65380");

    // A benefit shown from its file: the window's days are the period of record.
    window.shownPeriodDays().set(core::PeriodField::BenefitEnd, 41000);
    window.shownPeriodDays().set(core::PeriodField::BenefitStart, 41030);
    // With -3 the days come back as text unmoved: 41000 is 01.04.2012 and 41030 is 01.05.2012. The
    // last day lies before the first here, and neither is adjusted.
    EXPECT_EQ(core::stepPeriodDate(*t, -3, 2), "01.04.2012");
    EXPECT_EQ(core::stepPeriodDate(*t, -3, 3), "01.05.2012");
}

// A campaign window on a data folder whose campaigns the test writes, on 06.07.2009 (40000).
class CampaignLoading : public testing::Test {
  protected:
    CampaignLoading() : window(t.app.form<BenefitWindow>(*t)) {
        t->app = &t.app;
        // The fraction is a time of day, 09:36, which must not show up in the days of a new
        // campaign.
        t.clock->set(40000.4);
    }
    // The text is written byte for byte, so the caller supplies the CR LF after each line.
    void writeCampaign(const std::string& fileName, const std::string& lines) {
        testing_support::writeBytes(t.folder->file(fileName), lines);
    }
    // The result of htarjlue is not checked; the tests look at the fields instead.
    BenefitWindow& load(const std::string& name) {
        window.akoodi4.setText(name);
        window.htarjlue(*t);
        return window;
    }

    // The till must be declared before the window, because members are built in this order and the
    // window is created from the till.
    testing_support::TestTill t;
    BenefitWindow& window;
};

TEST_F(CampaignLoading, FillsTheFieldsFromTheFileOfTheName) {
    // The last day comes before the first in the file, then the name, the value and four flags.
    // The chosen keys are the lines after the asterisk.
    writeCampaign("a0007.0ET",
                  " 40031\r\n 40001\r\nSYKSY\r\n-12.5\r\n1\r\n0\r\n0\r\n1\r\n"
                  "000004??????????????ABC          \r\n*\r\nC000004\r\nTABC          \r\n");
    writeCampaign("a0008.0ET", " 40031\r\n 40001\r\nTALVI\r\n19.9\r\n0\r\n0\r\n0\r\n0\r\n*\r\n");

    // Trailing blanks in the typed name do not keep the campaign from being found.
    load("SYKSY   ");
    EXPECT_EQ(window.campaignNumber(), "0007");
    EXPECT_EQ(window.pvmin[3].text(), "07.07.2009");
    EXPECT_EQ(testing_support::periodDayTag(
                  window.shownPeriodDays().day(core::PeriodField::BenefitStart)),
              " 40001");
    EXPECT_EQ(window.pvmin[2].text(), "06.08.2009");
    EXPECT_EQ(
        testing_support::periodDayTag(window.shownPeriodDays().day(core::PeriodField::BenefitEnd)),
        " 40031");
    // The stored -12.5 is a percent, so it appears without its sign and the price field stays
    // empty.
    EXPECT_EQ(window.hetu[0].text(), "12.5");
    EXPECT_EQ(window.hetu[1].text(), "");
    const std::vector<int> ticks = {window.pvc[10].value(), window.pvc[11].value(),
                                    window.pvc[12].value(), window.pvc[13].value()};
    EXPECT_EQ(ticks, (std::vector<int>{1, 0, 0, 1}));
    // The padding of the key line "TABC" is gone in the selection; tlux compares whole strings and
    // needs the bare key.
    EXPECT_EQ(window.selection, (std::vector<std::string>{"C000004", "TABC"}));
    EXPECT_EQ(window.tlux(*t, "TABC"), "X");
    // The casts give the list one element type. One field of each kind shows that a load opens
    // again what it closed.
    for (const ui::Control* field : {static_cast<const ui::Control*>(&window.pvmin[2]),
                                     static_cast<const ui::Control*>(&window.hetu[1]),
                                     static_cast<const ui::Control*>(&window.pvc[12])})
        EXPECT_TRUE(field->enabled()) << field->name();

    // The next load starts from nothing: no percent or limit of the previous campaign is left.
    load("TALVI");
    EXPECT_EQ(window.campaignNumber(), "0008");
    EXPECT_EQ(window.hetu[0].text(), "");
    EXPECT_EQ(window.hetu[1].text(), "19.90");
    EXPECT_EQ(window.pvc[13].value(), 0);
    EXPECT_TRUE(window.selection.empty());
}

TEST_F(CampaignLoading, AnUnknownNameStartsANewCampaignDatedToday) {
    writeCampaign("a0003.0ET",
                  " 40031\r\n 40001\r\nSYKSY\r\n-5\r\n1\r\n0\r\n0\r\n0\r\n*\r\nC000001\r\n");
    // This load fills a percent, a tick and a key, so the checks after the second load can tell
    // whether they were cleared.
    load("SYKSY");
    load("KEVÄT"_w);
    EXPECT_EQ(window.campaignNumber(), "");
    for (int date : {2, 3}) {
        EXPECT_EQ(window.pvmin[date].text(), "06.07.2009") << date;
        const core::PeriodField field =
            date == 2 ? core::PeriodField::BenefitEnd : core::PeriodField::BenefitStart;
        // The clock stands at 40000.4, and the day kept is the whole 40000.
        EXPECT_EQ(testing_support::periodDayTag(window.shownPeriodDays().day(field)), " 40000")
            << date;
    }
    EXPECT_EQ(window.hetu[0].text(), "");
    EXPECT_EQ(window.pvc[10].value(), 0);
    EXPECT_TRUE(window.selection.empty());
    EXPECT_TRUE(window.pvc[10].enabled());
}

TEST(CampaignPreviewForTheSave, WritesTheListsOfTheChosenKeysOnly) {
    testing_support::TestTill t;
    t->app = &t.app;
    // The customer group is the first key written and becomes record 1, which is what "C000001" in
    // the selection refers to.
    testing_support::RegisterDataSet data;
    data.key("CVAKIOT");
    data.product("200", "NAULA");
    data.write(t.folder->path());
    core::manageDataFiles(*t, 0);
    t->shopHeader1 = "KAUPPA";
    auto& window = t.app.form<BenefitWindow>(*t);
    window.akoodi4.setText("SYKSY");
    window.pvmin[3].setText("01.09.2009");
    window.pvmin[2].setText("30.09.2009");
    window.hetu[0].setText("10");
    // Box 12 stays unticked, so its mode must add no section.
    for (int box : {10, 11, 13}) {
        window.pvc[box].setEnabled(true);
        window.pvc[box].setValue(1);
    }
    // "TGONE" names no product in the data, and no key belongs to the ticked product groups box.
    window.selection = {"T200", "C000001", "TGONE"};
    // A list left from before, which the preview for the save has to remove.
    testing_support::writeBytes(t.folder->file("tl.tmp"), "000009\r\n");

    window.asekuitti(*t);
    window.aseyht(*t, 1);
    // The negated modes write the lists as well, and their order is the order of the sections in
    // the print.
    for (int16_t mode : {-9, -5, -6, -7}) window.aseyht(*t, mode);
    window.asenayta();

    const std::string dashes = " " + std::string(36, '-') + " ";
    const std::vector<std::string> expected = {
        "                KAUPPA                ",
        std::string(38, ' '),
        " " + std::string(36, '*') + " ",
        " KAMPANJA : SYKSY",
        " " + std::string(36, '*') + " ",
        "",
        "",
        "",
        " VOIMASSA : 01.09.2009 - 30.09.2009",
        std::string(38, ' '),
        " ALENNUS  : 10  %",
        "",
        " RAJAUKSENA ON SEURAAVAT ASIAK.RYHMÄT"_w,
        dashes,
        " 000001     VAKIOT                   ",
        // The product groups box had no key: its section stays in the print, the box is unticked.
        " RAJAUKSENA ON SEURAAVAT TUOTERYHMÄT"_w,
        dashes,
        " RAJAUKSENA ON SEURAAVAT TUOTTEET",
        dashes,
        " 200 NAULA" + std::string(27, ' '),
        "",
    };
    std::vector<std::string> shown;
    for (int row = 0; row < window.aselista.listCount(); ++row)
        shown.push_back(window.aselista.list(row));
    EXPECT_EQ(shown, expected);
    // An empty line prints nothing, so the picture ends with the last line holding text.
    EXPECT_EQ(window.Picture2.lines(),
              std::vector<std::string>(expected.begin(), expected.end() - 1));
    EXPECT_EQ(window.pvc[11].value(), 0);
    // One found product is enough to keep the box ticked, although "TGONE" was dropped.
    EXPECT_EQ(window.pvc[13].value(), 1);
    EXPECT_EQ(testing_support::readBytes(t.folder->file("as.tmp")), "000001\r\n");
    // Only the product that exists is listed, its code padded with blanks.
    EXPECT_EQ(testing_support::readBytes(t.folder->file("tu.tmp")), "200          \r\n");
    // A ticked box without keys writes no list at all, not an empty one.
    EXPECT_FALSE(platform::fileExists(t.folder->file("tr.tmp")));
    EXPECT_FALSE(platform::fileExists(t.folder->file("tl.tmp")));
}

}  // namespace
}  // namespace customers
