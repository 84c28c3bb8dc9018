/*
 * Runs the Kassa slip view through one till in three steps: a redraw that clears first, one that
 * prints over what stands there, and one with an empty list. Each step starts from the picture the
 * step before it left.
 */
#include "devices/kassa_slip_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kassa_window.h"
#include "core/till.h"
#include "tests/support/till_fixture.h"

namespace devices {
namespace {

std::vector<std::string> numbered(int first, int last) {
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n) lines.push_back("RIVI " + std::to_string(n));
    return lines;
}

TEST(KassaSlipView, ShowsTheLastEighteenLinesOfTheList) {
    testing_support::TestTill t;
    core::KassaWindow& kassa = core::kassaWindow(*t);
    for (const std::string& line : numbered(0, 24)) kassa.List2.addItem(line);
    kassa.Picture2.print("VANHA");

    redrawKassaSlipView(*t, 0, 0);
    EXPECT_EQ(kassa.Picture2.lines(), numbered(7, 24));

    // Kept: printed from the top over what stands there.
    for (int row = 0; row < 4; ++row) kassa.Picture2.print("ALLA");
    redrawKassaSlipView(*t, 2, 1);
    std::vector<std::string> expected = numbered(9, 24);
    // Offset 2 leaves 16 lines, 9 to 24, so rows 17 and 18 still show the first redraw's.
    expected.insert(expected.end(), {"RIVI 23", "RIVI 24", "ALLA", "ALLA", "ALLA", "ALLA"});
    EXPECT_EQ(kassa.Picture2.lines(), expected);

    kassa.List2.clear();
    redrawKassaSlipView(*t, 0, 0);
    EXPECT_TRUE(kassa.Picture2.lines().empty());
}

}  // namespace
}  // namespace devices
