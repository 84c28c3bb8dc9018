/*
 * Checks the account names against names padded as key records hold them, because the padding
 * decides where a prefix ends and which character comes sixth.
 */
#include "dayclose/special_customer_accounts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fixed_string.h"
#include "platform/text.h"

namespace dayclose {
namespace {

using namespace platform::literals;

// Key names as a key record holds them: 25 characters, blank-padded.
std::string stored(const std::string& name) {
    return platform::FixedString<25>(name).str();
}
// A placeholder name of dots has no blank, so it counts as one long word and is not trimmed away.
const std::string kNoName(25, '.');

TEST(SpecialCustomerAccounts, SalesAccountByTheGroupsFirstWord) {
    struct Case {
        std::string group;
        std::string className;
        std::string account;
    } cases[] = {
        {"ASEMA X", "Elintarvikkeet", "3008-0-2550211-461-Elintarvikkeet"},
        {"VAS X", "Elintarvikkeet", "VAS-2550211-461-Elintarvikkeet"},
        {"VANKI", " Kahvi ", "3008-0-2550211-461-Kahvi"},
        {"", "", "-2550211-461-"},
        {kNoName, kNoName, "3008-0-2550211-461-" + kNoName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(specialCustomerSalesAccount(stored(c.group), "2550211-461", stored(c.className)),
                  c.account)
            << c.group;
    }
    // The code's own blanks stay, since only the class name and the ends of the whole result are
    // trimmed.
    EXPECT_EQ(specialCustomerSalesAccount(stored("VAS X"), " 99 ", stored("A")), "VAS- 99 -A");
}

// The sixth character of "ASEMA X" and of the padded "VAS" is a blank, so both get the default
// account.
TEST(SpecialCustomerAccounts, ReceivableAccountByTheSixthCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"ASEMAH", "17003"},  {"VANKI1 X", "71995"}, {"KESKI2", "740093"},
        {"ASEMA X", "17001"}, {"VAS", "17001"},      {kNoName, "17001"},
    };
    for (const auto& [group, account] : cases) {
        EXPECT_EQ(specialCustomerReceivableAccount(stored(group)), account) << group;
    }
}

// "KESK" and "422-" take 8 of the 25 characters and leave 17 for the customer. The search is
// case-sensitive, so "sisä" in small letters does not bring in the customer.
TEST(InvoiceSettlementAccount, InternalGroupsNameTheCustomer) {
    const std::string customer = stored("ASIAKAS MEIKÄLÄINEN OY"_w);
    struct Case {
        std::string group;
        std::string account;
    } cases[] = {
        {"KESKUS SISÄINEN"_w, "KESK422-ASIAKAS MEIKÄLÄIN"_w},
        {"Keskus sisäinen"_w, "Kesk"},
        {"AB", "AB"},
        {"AB SISÄ"_w, "AB S422-ASIAKAS MEIKÄLÄIN"_w},
        {kNoName, "...."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(invoiceSettlementAccount(stored(c.group), customer), c.account) << c.group;
    }
    // The padding of the empty customer name is trimmed off the end.
    EXPECT_EQ(invoiceSettlementAccount(stored("X SISÄ"_w), stored("")), "X SI422-");
}

}  // namespace
}  // namespace dayclose
