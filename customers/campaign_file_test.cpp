/*
 * Checks the campaign file from both ends: the bytes that a save from the campaign window leaves
 * on disk, and what the table compiler's reader makes of such a text. The writing tests put limit
 * lists into the work folder, fill the window, call teealetaulu and then look at the file, the
 * lists, the window and the messages shown. The reading test needs no till or folder, as it passes
 * its text directly.
 */
#include "customers/campaign_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_files.h"
#include "customers/benefit_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace customers {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// The combination line when all four lists are missing: 6 + 6 + 6 + 13 = 31 wildcards.
const std::string kNoLimitLine(31, '?');

// The campaign window's fields as a save leaves them for the file writer, on an open data set.
class CampaignFileWriting : public testing::Test {
  protected:
    CampaignFileWriting() {
        t->app = &t.app;
        // The data set has to be in the till's folder before manageDataFiles is called on it.
        testing_support::RegisterDataSet().write(t.folder->path());
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
    }

    // Sets the window's fields directly instead of typing them. The end day comes before the start
    // day, as in the file, and the campaign number is fixed, so each save goes to the file that
    // campaignPath() names.
    BenefitWindow& fill(double end, double start, const std::string& percent,
                        const std::string& price) {
        BenefitWindow& w = t.app.form<BenefitWindow>(*t);
        w.akoodi4.setText("KEVÄTALE"_w);
        w.setCampaignNumber("0042");
        w.shownPeriodDays().set(core::PeriodField::BenefitEnd, end);
        w.shownPeriodDays().set(core::PeriodField::BenefitStart, start);
        w.hetu[0].setText(percent);
        w.hetu[1].setText(price);
        return w;
    }
    // Has to follow the number that fill() sets.
    std::string campaignPath() { return t->dataFolder + "a0042.0ET"; }

    TestTill t;
};

TEST_F(CampaignFileWriting, TheFileHoldsTheCrossProductOfTheChosenLimits) {
    struct Case {
        const char* name;
        const char* percent;
        const char* price;
        std::array<int, 4> boxes;
        // as.tmp, tr.tmp, tl.tmp, tu.tmp; null: the list is missing.
        std::array<const char*, 4> lists;
        // The file from its fourth line on; the days and the name are the same for each case and
        // are checked with the comparison below.
        std::string expectedTail;
    };
    // The expected value line shows how the two fields share one line: a percent of "10" is
    // written as "-10" and a price of "12.00" as it stands.
    const std::vector<Case> cases = {
        {"no limits: one line that matches everything",
         "10",
         "",
         {0, 0, 0, 0},
         {nullptr, nullptr, nullptr, nullptr},
         "-10\r\n0\r\n0\r\n0\r\n0\r\n" + kNoLimitLine +
             "\r\n*\r\nR??????\r\nS??????\r\nT?????????????\r\n"},
        {"two customer groups and three products, the first group's products first",
         "0",
         "12.00",
         {1, 0, 0, 1},
         {"000003\r\n000004\r\n", nullptr, nullptr,
          "1001         \r\n1002         \r\n1003         \r\n"},
         "12.00\r\n1\r\n0\r\n0\r\n1\r\n"
         "000003????????????1001         \r\n000003????????????1002         \r\n"
         "000003????????????1003         \r\n000004????????????1001         \r\n"
         "000004????????????1002         \r\n000004????????????1003         \r\n"
         "*\r\nC000003\r\nC000004\r\nR??????\r\nS??????\r\n"
         "T1001         \r\nT1002         \r\nT1003         \r\n"},
        {"a group and a class; a list cut short reads its whole records only",
         "12.5",
         "",
         {0, 1, 1, 0},
         {nullptr, "000007\r\n0000", "000009\r\n", nullptr},
         "-12.5\r\n0\r\n1\r\n1\r\n0\r\n"
         "??????000007000009?????????????\r\n"
         "*\r\nR000007\r\nS000009\r\nT?????????????\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lists = campaignLimitListPaths(t->workFolder);
        for (std::size_t n = 0; n < lists.size(); ++n) {
            // The cases share one work folder, so a list left by an earlier case must go first;
            // otherwise a null entry would not mean a missing list.
            platform::deleteFile(lists[n]);
            if (c.lists[n] != nullptr) writeBytes(lists[n], c.lists[n]);
        }
        BenefitWindow& w = fill(46010, 46000, c.percent, c.price);
        // Boxes 10 to 13 take entries 0 to 3: customer groups, product groups, product classes,
        // products. Their values come back as the four flag lines.
        for (int box = 10; box <= 13; ++box) w.pvc[box].setValue(c.boxes[box - 10]);

        w.teealetaulu(*t);

        // Bytes are compared, not parsed fields, so the blank before each day number, the padding
        // of the product codes and each CR LF count as well.
        EXPECT_EQ(readBytes(campaignPath()),
                  " 46010\r\n 46000\r\n" + "KEVÄTALE"_w + "\r\n" + c.expectedTail);
        // A valid save uses up the lists, so that the next campaign starts without these limits.
        for (const std::string& list : lists) EXPECT_FALSE(platform::fileExists(list)) << list;
        EXPECT_EQ(w.akoodi4.text(), "");
        EXPECT_EQ(w.campaignNumber(), "");
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

TEST_F(CampaignFileWriting, AnInvalidCampaignLosesItsFileWithMessage101) {
    struct Case {
        const char* name;
        double end;
        const char* percent;
        const char* price;
    };
    // The first case ends one day before the start, 45999 against 46000, with the same percent as
    // the valid save. The other two end on the start day, so no end lies before its start and the
    // value is what they test.
    const Case cases[] = {
        {"the end before the start", 45999, "10", ""},
        {"neither a percent nor a price", 46000, "0", "0.00"},
        {"a percent and a price that make 0", 46000, "5", "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages of the case before would otherwise spoil the count of one below.
        t.boxes.clear();
        // An earlier valid save of the same campaign.
        fill(46010, 46000, "10", "").teealetaulu(*t);
        // Without this check, the missing file at the end could also mean that it had never been
        // written.
        ASSERT_TRUE(platform::fileExists(campaignPath()));
        // Written after the valid save, since that save deletes the lists.
        writeBytes(t->workFolder + "as.tmp", "000003\r\n");

        BenefitWindow& w = fill(c.end, 46000, c.percent, c.price);
        w.teealetaulu(*t);

        EXPECT_FALSE(platform::fileExists(campaignPath()));
        // An assertion that stops the test, because the next line reads the first message.
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt, testing_support::numberedPrompt(101));
        EXPECT_EQ(w.akoodi4.text(), "");
        EXPECT_EQ(w.campaignNumber(), "");
        // The chosen limits stay for the next try.
        EXPECT_EQ(readBytes(t->workFolder + "as.tmp"), "000003\r\n");
    }
}

TEST(CampaignFileReading, TheCompilerReadsTheHeadAndTheLinesUpToTheStar) {
    // The reader's combination lines are views into this text; a string literal lives long enough
    // for them. The blanks around the name and the key line after "*" are there to show that
    // neither reaches the result.
    const CompiledCampaign campaign = readCompiledCampaign(
        " 46010\r\n 46000\r\n KEVAT \r\nabc\r\n0\r\n0\r\n0\r\n1\r\n"
        "??????????????????1001\r\n*\r\nT1001         \r\n");
    EXPECT_EQ(campaign.endDay, 46010);
    EXPECT_EQ(campaign.startDay, 46000);
    EXPECT_EQ(campaign.name, "KEVAT");
    // A value line without a number reads 0.
    EXPECT_EQ(campaign.value, platform::Currency{});
    // The 18 wildcards of the three six-character keys, then the product code. "T1001" after the
    // star is not among the lines.
    EXPECT_EQ(campaign.combinationLines, std::vector<std::string_view>{"??????????????????1001"});

    // A file that ends before its "*" gives the lines it has.
    EXPECT_EQ(
        readCompiledCampaign(" 1\r\n 1\r\nX\r\n-10\r\n0\r\n0\r\n0\r\n0\r\n000001").combinationLines,
        std::vector<std::string_view>{"000001"});
}

}  // namespace
}  // namespace customers
