/*
 * Checks the account table from the stored names up to long runs of postings. The name tests look
 * at renaming, upper-casing, cutting and order, the entry number test at how an insertion shifts
 * later entries, and the posting tests at the balances. Accounts are entered through
 * findOrAddAccount or postDoubleEntry, and the table is then read directly or through
 * accountBalance. Each test, and each name case, starts with its own till and so with an empty
 * table.
 */
#include "dayclose/account_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/till.h"
#include "dayclose/dayclose_state.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"

namespace dayclose {
namespace {

using platform::Currency;
using testing::ElementsAre;
using testing_support::TestTill;
using namespace platform::literals;

// Names come back in table order with their blanks up to 25, so expected names have to go through
// padded first.
std::vector<std::string> names(const core::Till& till) {
    std::vector<std::string> out;
    for (const auto& entry : till.dayclose.accountTotals) out.push_back(entry.accountName.str());
    return out;
}

std::string padded(const std::string& name) {
    return platform::FixedString<25>(name).str();
}

// The posted names are converted to the code page in the loop; the stored ones are compared as
// they are, so those with letters outside ASCII need the _w suffix here.
struct NameCase {
    const char* why;
    std::vector<std::string> posted;
    std::vector<std::string> stored;
};

// In the case of equal beginnings the cut falls after "jatku", the 25th character, before the two
// names start to differ.
TEST(AccountNames, AreRenamedUpperCasedCutAndKeptOnceInByteOrder) {
    const std::vector<NameCase> cases = {
        {"case does not matter", {"Maksu", "MAKSU", "maksu"}, {"MAKSU"}},
        {"letters of the code page are upper-cased", {"Pyöristykset"}, {"PYÖRISTYKSET"_w}},
        {"a blank sorts before a letter",
         {"Myyntien alv", "Myynti (22%)"},
         {"MYYNTI (22%)", "MYYNTIEN ALV"}},
        {"a name beginning with Ä comes after every Z",
         {"Äyrämö", "Zeta", "Alku"},
         {"ALKU", "ZETA", "ÄYRÄMÖ"_w}},
        {"names equal in their first 25 characters are one account",
         {"Pitkä tilinimi joka jatkuu yli", "Pitkä tilinimi joka jatkuu vielä"},
         {"PITKÄ TILINIMI JOKA JATKU"_w}},
        {"two names renamed to one value are one account",
         {"Käteismaksut", "Kassa"},
         {"1910 KASSA"}},
        {"the renaming key is found whatever its case", {"TÄSMÄYTYSERO"}, {"1990"}},
    };
    for (const auto& c : cases) {
        TestTill t;
        // The keys are given in code page bytes, \xe4 being "ä". The first two values differ only
        // in case, so it takes the upper-casing after the mapping to make them one account.
        t->registry.set("Muuntotaulu", "K\xe4teismaksut", "1910 Kassa");
        t->registry.set("Muuntotaulu", "Kassa", "1910 kassa");
        t->registry.set("Muuntotaulu", "T\xe4sm\xe4ytysero", "1990");
        for (const auto& name : c.posted) findOrAddAccount(*t, platform::w(name));
        std::vector<std::string> expected;
        for (const auto& name : c.stored) expected.push_back(padded(name));
        EXPECT_EQ(names(*t), expected) << c.why;
    }
}

TEST(AccountTable, EntryNumbersFollowTheOrderAndInsertionsMoveLaterEntries) {
    TestTill t;
    EXPECT_EQ(findOrAddAccount(*t, "Maksu"), 1);
    EXPECT_EQ(findOrAddAccount(*t, "Tuotemyynnit"), 2);
    // Kassa sorts before Maksu and pushes it from 1 to 2 and Tuotemyynnit from 2 to 3. MAKSU then
    // has to find the existing entry, or Tuotemyynnit would end up at 4.
    EXPECT_EQ(findOrAddAccount(*t, "Kassa"), 1);
    EXPECT_EQ(findOrAddAccount(*t, "MAKSU"), 2);
    EXPECT_EQ(findOrAddAccount(*t, "Tuotemyynnit"), 3);
    clearAccountTotals(*t);
    EXPECT_TRUE(t->dayclose.accountTotals.empty());
}

TEST(DoubleEntry, MovesTheAmountFromCreditToDebit) {
    TestTill t;
    // The credit account enters before the debit one, moving it up by one.
    postDoubleEntry(*t, "Tuotemyynnit", "Myynti (22%)", Currency::fromUnits(100));
    // This time the debit account is the new one and enters at the front. Tuotemyynnit goes from
    // 1'000'000 to 987'655 raw units, that is 98.7655.
    postDoubleEntry(*t, "Maksu", "Tuotemyynnit", Currency::fromRaw(12'345));
    // The names are checked before the balances, since accountBalance could add an entry of its
    // own.
    EXPECT_THAT(names(*t),
                ElementsAre(padded("MAKSU"), padded("MYYNTI (22%)"), padded("TUOTEMYYNNIT")));
    EXPECT_EQ(accountBalance(*t, "Maksu"), Currency::fromRaw(12'345));
    EXPECT_EQ(accountBalance(*t, "Myynti (22%)"), Currency::fromUnits(-100));
    EXPECT_EQ(accountBalance(*t, "tuotemyynnit"),
              Currency::fromUnits(100) - Currency::fromRaw(12'345));
}

TEST(DoubleEntry, ZeroAmountsEnterBothAccountsAndOneAccountOnBothSidesStays) {
    TestTill t;
    t->registry.set("Muuntotaulu", "Kassa", "Maksu");
    postDoubleEntry(*t, "Laskutilitys", "Maksu", Currency());
    EXPECT_THAT(names(*t), ElementsAre(padded("LASKUTILITYS"), padded("MAKSU")));
    // Kassa is renamed to Maksu, so both sides are one entry: 50 is added and taken off again. The
    // next posting reaches the same entry through a difference in case.
    postDoubleEntry(*t, "Maksu", "Kassa", Currency::fromUnits(50));
    postDoubleEntry(*t, "Maksu", "MAKSU", Currency::fromUnits(7));
    EXPECT_EQ(t->dayclose.accountTotals.size(), 2u);
    EXPECT_EQ(accountBalance(*t, "Maksu"), Currency());
    EXPECT_EQ(accountBalance(*t, "Laskutilitys"), Currency());
}

TEST(DoubleEntry, AnySequenceLeavesBalancesSummingToZeroInOrder) {
    TestTill t;
    t->registry.set("Muuntotaulu", "b", "a");
    const std::vector<std::string> accounts = {"a", "b", "C", "Äijä"_w, "Zz", "c ", "dd", "A1"};
    // The fixed seed repeats the same postings from run to run with the same standard library, so
    // a failing posting number can be found again.
    std::mt19937 random(32);
    std::uniform_int_distribution<std::size_t> pick(0, accounts.size() - 1);
    // Amounts run from -500.0000 to 500.0000; a negative one moves money from the debit to the
    // credit account.
    std::uniform_int_distribution<int64_t> raw(-5'000'000, 5'000'000);
    for (int i = 0; i < 2000; ++i) {
        postDoubleEntry(*t, accounts[pick(random)], accounts[pick(random)],
                        Currency::fromRaw(raw(random)));
        Currency sum;
        for (const auto& entry : t->dayclose.accountTotals) sum += entry.balance;
        // Checked after each posting and stopping at the first failure, so the message names the
        // posting that broke the sum.
        ASSERT_EQ(sum, Currency()) << "after posting " << i;
    }
    const auto stored = names(*t);
    // string_view compares char bytes as unsigned, like the table's own order, which puts "Ä"
    // (0xC4) behind "Z".
    EXPECT_TRUE(std::is_sorted(stored.begin(), stored.end(), [](const auto& x, const auto& y) {
        return std::string_view(x) < std::string_view(y);
    }));
    // In a sorted list equal names stand side by side, so comparing neighbours finds any
    // duplicate.
    EXPECT_EQ(std::adjacent_find(stored.begin(), stored.end()), stored.end());
    EXPECT_EQ(stored.size(), 6u);  // "b" is "a", "C" and "c " are one
}

}  // namespace
}  // namespace dayclose
