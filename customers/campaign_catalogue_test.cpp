/*
 * Writes small campaign files into a temporary folder and reads them back through the search and
 * the list. The fixtures differ in name padding, letter case, file order and length, so that each
 * rule of the matching shows in a result.
 */
#include "customers/campaign_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/money.h"
#include "tests/support/temp_folder.h"

namespace customers {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::TempFolder;
using testing_support::writeBytes;

// Writes the days, name and value in the order the reader expects; the default tail is four
// cleared flags and an empty key list.
void writeCampaignFixture(const TempFolder& folder, const std::string& fileName,
                          const std::string& name, const std::string& value,
                          const std::string& tail = "0\r\n0\r\n0\r\n0\r\n*\r\n") {
    writeBytes(folder.file(fileName),
               " 46010\r\n 46000\r\n" + name + "\r\n" + value + "\r\n" + tail);
}

TEST(CampaignCatalogue, LoadsTheFirstFileOfTheNameWithItsKeysOnce) {
    const TempFolder folder;
    writeCampaignFixture(folder, "a0003.0ET", "KEVÄT"_w, "-10");
    // The line before the second star must not be taken for a key, and the padded "TABC" must
    // merge with the plain one.
    writeCampaignFixture(folder, "a0007.0ET", "SYKSY  ", "-12.5",
                         "1\r\n0\r\n0\r\n1\r\n000004??????????????ABC          \r\n*\r\n"
                         "C000004\r\nTABC          \r\nTABC\r\n");
    // Carries the same name with another value, so getting -12.5 shows that the earlier file wins.
    writeCampaignFixture(folder, "a0009.0ET", "SYKSY", "19.9");

    const auto autumn = findCampaignByName(folder.path(), "SYKSY   ");
    ASSERT_TRUE(autumn);
    EXPECT_EQ(autumn->number, "0007");
    EXPECT_EQ(autumn->endDayText, " 46010");
    EXPECT_EQ(autumn->startDayText, " 46000");
    EXPECT_EQ(autumn->value, money("-12.5"));
    EXPECT_EQ(autumn->limitFlags, (std::array<bool, 4>{true, false, false, true}));
    // A padded product code reads as the code typed later, so that typing it removes it.
    EXPECT_EQ(autumn->keys, (std::vector<std::string>{"C000004", "TABC"}));

    // The search wants the whole name in its exact case, so a beginning of the name or small
    // letters find nothing.
    EXPECT_FALSE(findCampaignByName(folder.path(), "SYKS"));
    EXPECT_FALSE(findCampaignByName(folder.path(), "syksy"));
}

TEST(CampaignCatalogue, ListsTheNamesHoldingTheTextInFileOrder) {
    const TempFolder folder;
    // Written before a0002 but expected after it, which shows that the rows follow the file names
    // and not the order of writing.
    writeCampaignFixture(folder, "a0012.0ET", "JOULU", "-5");
    writeCampaignFixture(folder, "a0002.0ET", "JOULUN ALE JA MUUTA PITKÄÄ NIMEÄ"_w, "3.00");
    writeCampaignFixture(folder, "a0004.0ET", "joulu", "-5");
    // Holds a matching name in a file that is no campaign by its file name; the count of 3 below
    // shows that it is left out.
    writeCampaignFixture(folder, "b0001.0ET", "JOULU", "-5");

    const std::vector<std::string> expected = {
        "JOULUN ALE JA MUUTA PITKÄÄ NIMa0002.0ET   0002"_w,
        "JOULU                         a0012.0ET   0012",
    };
    EXPECT_EQ(listCampaignRows(folder.path(), "JOULU  "), expected);
    EXPECT_EQ(listCampaignRows(folder.path(), "").size(), 3u);
}

// The name is read from the start of the file: a name past the first bytes read, or a file ending
// on the name line without a line end, is still found.
TEST(CampaignCatalogue, FindsTheNameWhereverTheHeadEnds) {
    const TempFolder folder;
    // The 600 blanks push the name beyond the 512 bytes of the head, which forces the read of the
    // whole file.
    writeBytes(folder.file("a0001.0ET"),
               " 46010" + std::string(600, ' ') + "\r\n 46000\r\nPITKÄ\r\n-5\r\n*\r\n"_w);
    // Only two line ends, so the head never looks complete; the missing value and flags read as
    // zero and false.
    writeBytes(folder.file("a0002.0ET"), " 46010\r\n 46000\r\nLYHYT");

    EXPECT_EQ(listCampaignRows(folder.path(), "").size(), 2u);
    const auto longHead = findCampaignByName(folder.path(), "PITKÄ"_w);
    ASSERT_TRUE(longHead);
    EXPECT_EQ(longHead->value, money("-5"));
    const auto shortFile = findCampaignByName(folder.path(), "LYHYT");
    ASSERT_TRUE(shortFile);
    EXPECT_EQ(shortFile->number, "0002");
}

}  // namespace
}  // namespace customers
