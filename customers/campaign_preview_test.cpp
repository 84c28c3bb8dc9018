/*
 * Checks the preview line by line against literal text, so a shift of one column fails. The first
 * test needs only a till with header texts and runs the top into the header block; the fixture
 * writes a small data set to disk first, because section keys are looked up in the register's
 * files before they become lines.
 */
#include "customers/campaign_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_files.h"
#include "platform/text.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace customers {
namespace {

using namespace platform::literals;

const std::string kPreviewTestStars = " " + std::string(36, '*') + " ";
const std::string kPreviewTestBlanks(38, ' ');

TEST(CampaignPreviewLines, TheTopAndTheHeaderBlock) {
    testing_support::TestTill t;
    t->shopHeader1 = "KAUPPA";
    // Six letters centred in 38 columns leave 16 spaces on each side. The eight lines here are the
    // ones the header block keeps.
    const std::vector<std::string> oneHeader = {
        "                KAUPPA                ",
        kPreviewTestBlanks,
        kPreviewTestStars,
        " KAMPANJA : SYKSY",
        kPreviewTestStars,
        "",
        "",
        "",
    };
    EXPECT_EQ(campaignPreviewTop(*t, "SYKSY"), oneHeader);

    t->shopHeader2 = "KATU 1";
    t->shopHeader3 = "00100 HELSINKI";
    std::vector<std::string> lines = campaignPreviewTop(*t, "SYKSY");
    // Three header lines and the seven fixed ones; the header block will cut this back to eight.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "                KATU 1                ");
    EXPECT_EQ(lines[2], "            00100 HELSINKI            ");

    struct BenefitCase {
        const char* percent;
        const char* price;
        std::vector<std::string> benefitLines;
    };
    // A percent alone, a price alone, and a typed zero, which counts as no benefit just as an
    // empty field does.
    const BenefitCase benefits[] = {
        {"12.5", "", {" ALENNUS  : 12.5  %"}},
        {"", "19.90", {" TARJOUS  : 19.90 eur"}},
        {"0", "", {" HINTAETU : asiakasetua ei ole"}},
    };
    // The same lines go through every case, so the second and third start from a finished block of
    // 13 lines and would show leftovers if the cut failed.
    for (const BenefitCase& c : benefits) {
        // Three header lines lose the two last empty top lines to the block.
        addCampaignHeaderBlock(lines, {"01.09.2009", "30.09.2009", c.percent, c.price});
        // The top is copied from the result itself, so the comparison proves the block only; the
        // check below shows that one empty line survived the cut.
        std::vector<std::string> expected(lines.begin(), lines.begin() + 8);
        EXPECT_EQ(expected[7], "") << c.percent;
        expected.push_back(" VOIMASSA : 01.09.2009 - 30.09.2009");
        expected.push_back(kPreviewTestBlanks);
        expected.insert(expected.end(), c.benefitLines.begin(), c.benefitLines.end());
        expected.push_back("");
        expected.push_back(kPreviewTestStars);
        EXPECT_EQ(lines, expected) << c.percent << "/" << c.price;
    }
}

// A data set with two customer groups and two products, the longest code three characters.
class CampaignPreviewSections : public testing::Test {
  protected:
    // The keys get record numbers in the order added, VAKIOT 1 and KANTA-ASIAKKAAT 2. The files
    // must be written before the till reads them, and length 3 makes the five-character code show
    // its cut.
    CampaignPreviewSections() {
        testing_support::RegisterDataSet data;
        data.key("CVAKIOT");
        data.key("CKANTA-ASIAKKAAT");
        data.product("10045", "VASARA");
        data.product("200", "NAULA");
        data.write(t.folder->path());
        core::manageDataFiles(*t, 0);
        t->controlRecord.longestCodeLength = 3;
    }
    testing_support::TestTill t;
};

TEST_F(CampaignPreviewSections, ShowTheKeysTheRegisterStillHolds) {
    // Letters are mixed and group 2 stands before group 1, so both the filter and the kept order
    // show; C000009 and TGONE have no record.
    const std::vector<std::string> selection = {"C000002", "T10045",  "C000009",
                                                "TGONE",   "C000001", "T200"};
    const std::vector<CampaignSectionKey> groups = campaignSectionKeys(*t, 'C', selection);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].previewLine, " 000002     KANTA-ASIAKKAAT          ");
    EXPECT_EQ(groups[0].listLine, "000002");
    EXPECT_EQ(groups[1].listLine, "000001");

    // A product that is gone shows nothing, not the product read before it.
    const std::vector<CampaignSectionKey> products = campaignSectionKeys(*t, 'T', selection);
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].previewLine, " 100 VASARA" + std::string(26, ' '));
    EXPECT_EQ(products[0].previewLine.size(), 37u);
    EXPECT_EQ(products[0].listLine, "10045        ");
    EXPECT_EQ(products[1].listLine, "200          ");

    // The star line stands in for the header block's last line and must vanish under the first
    // section. The second section then takes the first one's empty line, leaving a single one at
    // the end.
    std::vector<std::string> lines = {"top", kPreviewTestStars};
    addCampaignSection(lines, campaignDimensions()[0], groups);
    addCampaignSection(lines, campaignDimensions()[3], products);
    const std::vector<std::string> expected = {
        "top",
        " RAJAUKSENA ON SEURAAVAT ASIAK.RYHMÄT"_w,
        " " + std::string(36, '-') + " ",
        groups[0].previewLine,
        groups[1].previewLine,
        " RAJAUKSENA ON SEURAAVAT TUOTTEET",
        " " + std::string(36, '-') + " ",
        products[0].previewLine,
        products[1].previewLine,
        "",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace customers
