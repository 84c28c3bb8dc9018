/*
 * Checks the listing of products created and changed during a day by comparing its printed lines
 * with expected text. Each test fills the register, adds journal lines of types P, V or M, and
 * runs report 3 through the fixture. changedRow and countsRow build the expected lines column by
 * column, so a change in the listing's layout has to be followed there.
 */
#include "reports/engine/register_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/journal_listing_fixture.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using testing_support::JournalListingTest;
using testing_support::kListingBlank;
using testing_support::kListingDay;
using testing_support::kListingDoubleRule;
using testing_support::kListingRule;

using testing_support::money;
using testing_support::padded;
using testing_support::rightIn;

const std::string kRegisterFlags = "00001000";
// 21 marks and two blanks make 23 characters, as long as "ABC 07.03.23 03:00:00  ", so the row
// after a change lines up under the row before it.
const std::string kAfterPrefix = std::string(21, '>') + "  ";

// The columns after the prefix take 13 + 1 + 25 + 4 + 5 + 7 + 10 + 10 = 75 characters; with the
// prefix of 23 the row is 98 wide.
std::string changedRow(const std::string& prefix, const std::string& code, const std::string& name,
                       const std::string& price) {
    return prefix + padded(code, 13) + " " + padded(name, 25) + " KPL" + rightIn("24", 5) +
           rightIn("1", 7) + rightIn(price, 10) + rightIn("0.00", 10);
}

// The left text is padded by what the right one leaves of 98 characters, so the line ends level
// with the rows: "TUOTTEITA ON MUUTETTU 4 KPL" has 27, which leaves 71.
std::string countsRow(int created, int changed) {
    const std::string right = "TUOTTEITA ON MUUTETTU " + std::to_string(changed) + " KPL";
    return padded("TUOTTEITA ON PERUSTETTU " + std::to_string(created) + " KPL",
                  98 - right.size()) +
           right;
}

class RegisterChangesTest : public JournalListingTest {};

// Each change shows the version in force before its own time and the one it made, also two
// changes of a day; a product without history shows one version twice; a link that does not
// lead back ends the walk; a creation shows the product as it was created.
TEST_F(RegisterChangesTest, EachChangeShowsItsVersionBeforeAndAfter) {
    products::ProductRecord& hammer = product("100", "VASARA", "10.00");
    // The chain is built oldest first, because archive returns the link that the next newer
    // version stores: 8.00 from day 44000, 9.00 from 06:00 and 10.00 from 12:00.
    products::ProductRecord first = hammer;
    first.salesPrice = money("8.00");
    first.validFrom = 44000;
    products::ProductRecord second = hammer;
    second.name = "VASARA 9";
    second.salesPrice = money("9.00");
    second.validFrom = kListingDay + 0.25;
    second.previousVersion = archive(first);
    hammer.validFrom = kListingDay + 0.5;
    hammer.previousVersion = archive(second);
    product("200", "SAHA", "5.00");
    product("300", "NAULA", "1.00");
    // A version that names itself as the one before it.
    products::ProductRecord& screw = product("400", "RUUVI", "3.00");
    products::ProductRecord looping = screw;
    looping.salesPrice = money("2.00");
    looping.validFrom = kListingDay + 0.5;
    // This is the third version archived, after the hammer's two, so link 3 points at itself. The
    // number must follow if an archive call is added or removed above.
    looping.previousVersion = 3;
    screw.validFrom = kListingDay + 0.5;
    screw.previousVersion = archive(looping);

    // Times are fractions of a day: 0.125 is 03:00, 0.25 is 06:00 and 0.5 is 12:00.
    line('P', "200", kListingDay + 0.125);
    line('V', "100", kListingDay + 0.25);
    line('V', "100", kListingDay + 0.5);
    line('V', "300", kListingDay + 0.5);
    line('V', "400", kListingDay + 0.5);
    line('M', "100", kListingDay + 0.75);
    // The P line gives one row and the four V lines two each, nine in all; the M line gives no row
    // and enters neither count.
    const std::vector<std::string> text = run(3, kRegisterFlags);
    const std::string at3 = "ABC 07.03.23 03:00:00  ";
    const std::string at6 = "ABC 07.03.23 06:00:00  ";
    const std::string at12 = "ABC 07.03.23 12:00:00  ";
    EXPECT_EQ(text, (std::vector<std::string>{
                        changedRow(at3, "200", "SAHA", "5.00"),
                        changedRow(at6, "100", "VASARA", "8.00"),
                        changedRow(kAfterPrefix, "100", "VASARA 9", "9.00"),
                        changedRow(at12, "100", "VASARA 9", "9.00"),
                        changedRow(kAfterPrefix, "100", "VASARA", "10.00"),
                        changedRow(at12, "300", "NAULA", "1.00"),
                        changedRow(kAfterPrefix, "300", "NAULA", "1.00"),
                        changedRow(at12, "400", "RUUVI", "2.00"),
                        changedRow(kAfterPrefix, "400", "RUUVI", "3.00"),
                        kListingBlank,
                        kListingRule,
                        countsRow(1, 4),
                        kListingDoubleRule,
                    }));
}

// A product gone from the register is shown on an empty product of its code, told once.
TEST_F(RegisterChangesTest, AProductGoneFromTheRegisterIsShownByItsCode) {
    line('P', "999", kListingDay);
    line('V', "999", kListingDay + 0.5);
    const std::vector<std::string> text = run(3, kRegisterFlags);
    // The name and unit are blank but keep their widths, so this is as long as the 75 characters
    // of a normal row after its prefix.
    const std::string empty = padded("999", 13) + " " + std::string(25, ' ') + " " +
                              std::string(3, ' ') + rightIn("0", 5) + rightIn("0", 7) +
                              rightIn("0.00", 10) + rightIn("0.00", 10);
    // Stops the test here when rows are missing, since the indexing below would read past the end.
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text[0], "ABC 07.03.23 00:00:00  " + empty);
    EXPECT_EQ(text[1], "ABC 07.03.23 12:00:00  " + empty);
    EXPECT_EQ(text[2], kAfterPrefix + empty);
    // Two records and three rows concern product 999, yet a single prompt is expected.
    EXPECT_EQ(boxPrompts(), std::vector<std::string>{padded("999", 13)});
}

// The M record gives no row, but the blank line, both rules and the zero counts are still printed.
TEST_F(RegisterChangesTest, AnEmptySelectionCountsNothing) {
    product("100", "VASARA", "10.00");
    line('M', "100", kListingDay);
    EXPECT_EQ(run(3, kRegisterFlags),
              (std::vector<std::string>{kListingBlank, kListingRule, countsRow(0, 0),
                                        kListingDoubleRule}));
}

}  // namespace
}  // namespace reports::engine
