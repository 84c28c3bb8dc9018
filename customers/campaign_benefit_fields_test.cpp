/*
 * Runs leaveBenefitField over a table of field texts and compares the message, the focus request
 * and both resulting texts. The cases cover which benefit gives way, how zero and empty texts end
 * up, and the values on either side of each limit.
 */
#include "customers/campaign_benefit_fields.h"

#include <gtest/gtest.h>

#include "tests/support/money.h"

namespace customers {
namespace {

TEST(CampaignBenefitFields, LeavingKeepsOneBenefitWithinItsLimits) {
    // 100 times 99.99 makes the highest campaign price 9999.00, which is why the table holds both
    // 9999 and 9999.01.
    const platform::Currency maxPrice = testing_support::money("99.99");
    struct Case {
        const char* name;
        BenefitField left;
        const char* percent;
        const char* price;
        core::Message message;
        bool focusBack;
        const char* percentAfter;
        const char* priceAfter;
    };
    // An accepted price is rewritten with two decimals, "12,5" becoming "12.50", while a percent
    // keeps its typed form. The refused cases expect both texts back untouched: "10000" gains no
    // decimals, because the function returns before formatting.
    const Case cases[] = {
        {"a price drops the percent", BenefitField::Price, "10", "12,5", core::Message::none, false,
         "", "12.50"},
        {"a percent drops the price", BenefitField::Percent, "12.5", "19.90", core::Message::none,
         false, "12.5", ""},
        {"a zero price is emptied", BenefitField::Price, "10", "0", core::Message::none, false,
         "10", ""},
        {"a zero percent is emptied", BenefitField::Percent, "0.0", "", core::Message::none, false,
         "", ""},
        {"an empty price stays empty", BenefitField::Price, "", "", core::Message::none, false, "",
         ""},
        {"100 times the input limit is allowed", BenefitField::Price, "", "9999",
         core::Message::none, false, "", "9999.00"},
        {"a price beyond 100 times the limit", BenefitField::Price, "", "9999.01",
         core::Message::priceTooLarge, true, "", "9999.01"},
        {"from either field", BenefitField::Percent, "5", "10000", core::Message::priceTooLarge,
         true, "5", "10000"},
        {"100 % is the most", BenefitField::Percent, "100", "", core::Message::none, false, "100",
         ""},
        {"above 100 % is refused", BenefitField::Percent, "100.5", "",
         core::Message::discountOverHundred, true, "100.5", ""},
    };
    // The case name is added to each check, since every row fails at the same lines.
    for (const Case& c : cases) {
        const BenefitFieldsLeft left = leaveBenefitField(c.left, c.percent, c.price, maxPrice);
        EXPECT_EQ(left.message, c.message) << c.name;
        EXPECT_EQ(left.focusBack, c.focusBack) << c.name;
        EXPECT_EQ(left.percentText, c.percentAfter) << c.name;
        EXPECT_EQ(left.priceText, c.priceAfter) << c.name;
        // The field to return to is compared only for refusals, as it has a meaning only when
        // focusBack is set; otherwise it just holds its default.
        if (c.message == core::Message::discountOverHundred) {
            EXPECT_EQ(left.focusField, BenefitField::Percent) << c.name;
        }
        if (c.message == core::Message::priceTooLarge) {
            EXPECT_EQ(left.focusField, BenefitField::Price) << c.name;
        }
    }
}

}  // namespace
}  // namespace customers
