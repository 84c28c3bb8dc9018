#include "reports/personnel_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/journal_listing_fixture.h"
#include "tests/support/text_columns.h"

namespace reports {
namespace {

using testing_support::kListingBlank;
using testing_support::kListingRule;

class PersonnelListingTest : public testing_support::JournalListingTest {
  protected:
    PersonnelListingTest() {
        // Added out of code order: the index lists them by code, before the products.
        users::PersonRecord& seller = data.person("XYZ", "XAVER YLONEN");
        seller.rights[users::AccessRight::Sale] = 1;
        seller.rights[users::AccessRight::Settings] = 1;
        data.person("ABC", "ANNA AHO").rights.flags = {1, 1, 1, 1, 1, 1, 1, 0};
        data.person("DEF", "PASSIIVINEN");
        product("100", "VASARA", "12.50");
    }

    static std::string sellerKey(const std::string& code) {
        return "M" + std::string(10, '\x01') + code;
    }
};

const std::string kAnna = "ABC    " + testing_support::padded("ANNA AHO", 25) +
                          std::string(8, ' ') +
                          "ON      ON      ON      ON      ON      ON      ON      EI";
const std::string kPassive = "DEF    " + testing_support::padded("PASSIIVINEN", 25) +
                             std::string(8, ' ') +
                             "EI      EI      EI      EI      EI      EI      EI      EI";
const std::string kXaver = "XYZ    " + testing_support::padded("XAVER YLONEN", 25) +
                           std::string(8, ' ') +
                           "ON      EI      EI      EI      EI      EI      EI      ON";

// Every person in code order with the eight rights, the last cut at the report's width.
TEST_F(PersonnelListingTest, EveryPersonWithTheRights) {
    const std::vector<std::string> expected = {kAnna, kPassive, kXaver, kListingBlank,
                                               kListingRule};
    EXPECT_EQ(run(16, "00000000"), expected);
    EXPECT_EQ(kAnna.size(), 98u);
}

// With the sellers box ticked only the sellers chosen in it.
TEST_F(PersonnelListingTest, TheSellersBoxListsTheChosenOnly) {
    const std::vector<std::string> text =
        run(16, "00000000", {0}, {sellerKey("XYZ"), sellerKey("DEF")});
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[0], kPassive);
    EXPECT_EQ(text[1], kXaver);
    EXPECT_EQ(text[2], kListingBlank);
}

}  // namespace
}  // namespace reports
