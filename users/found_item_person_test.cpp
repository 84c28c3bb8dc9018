/*
 * Fills the till's current person, runs the general found-item display under module '5' and checks
 * that the personnel window shows that person with the fields unlocked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/till.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "tests/support/till_fixture.h"
#include "users/password_scramble.h"
#include "users/personnel_window.h"

namespace users {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

TEST(PersonDisplay, ShowsNamePasswordAndRightsAndUnlocksTheFields) {
    TestTill t;
    PersonnelWindow& window = t.app.form<PersonnelWindow>(*t);
    t->currentModule = '5';
    PersonRecord& person = t->currentPerson;
    person.personKey = personKeyOf("MAI");
    person.personName = "MAIJA MYYJÄ"_w;
    person.scrambledPassword = scramblePassword("4321", kScramble);
    person.rights.flags = {1, 0, 1, 0, 0, 0, 0, 1};
    // The boxes start with only right 1 ticked, which this person lacks, so the display must clear
    // that one as well as tick others.
    for (int right = 0; right < kAccessRightCount; ++right) {
        window.heopt[right].setValue(right == 1 ? ui::kChecked : ui::kUnchecked);
    }
    products::showFoundItem(*t);

    EXPECT_EQ(window.TNIMI5.text(), "MAIJA MYYJÄ"_w);
    // The kept password still has the record field's padding, while the shown one is trimmed and
    // readable.
    EXPECT_EQ(window.scrambledPassword(), scramblePassword("4321", kScramble) + "      ");
    EXPECT_EQ(window.sala.text(), "4321");
    std::vector<int> ticked;
    for (int right = 0; right < kAccessRightCount; ++right) {
        if (window.heopt[right].value() == ui::kChecked) ticked.push_back(right);
    }
    // The flags set above stand at positions 0, 2 and 7.
    EXPECT_EQ(ticked, (std::vector<int>{0, 2, 7}));
    EXPECT_EQ(window.codeState, core::CodeFieldState::Unlocked);
    EXPECT_TRUE(window.heopt[0].enabled());
}

}  // namespace
}  // namespace users
