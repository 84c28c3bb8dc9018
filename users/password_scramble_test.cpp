/*
 * Pins the stored form with fixed examples, then runs every byte value through scramble and
 * unscramble at positions 1 to 10.
 */
#include "users/password_scramble.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace users {
namespace {

TEST(ScramblePassword, ShiftsEachCodeByItsPositionAndWrapsBy255) {
    EXPECT_EQ(scramblePassword("ABC", kScramble), "\x42\x44\x46");
    // Nine fillers put 0xFA (250) at position 10: 250 + 10 = 260, less 255 is 5.
    EXPECT_EQ(scramblePassword(std::string(9, 'A') + "\xFA", kScramble).back(), '\x05');
    EXPECT_EQ(scramblePassword("\x42\x44\x46", kUnscramble), "ABC");
    EXPECT_EQ(scramblePassword("", kScramble), "");
    EXPECT_EQ(scramblePassword("", kUnscramble), "");
    EXPECT_THROW(scramblePassword("ABC", 2), std::invalid_argument);
}

TEST(ScramblePassword, UnscramblingGivesEveryCodeBackButFor255) {
    for (int position = 1; position <= 10; ++position) {
        for (int code = 0; code <= 255; ++code) {
            const std::string text = std::string(position - 1, 'A') + static_cast<char>(code);
            const std::string stored = scramblePassword(text, kScramble);
            ASSERT_EQ(stored.size(), text.size());
            const std::string back = scramblePassword(stored, kUnscramble);
            // At position p, code 255 is stored as 255 + p - 255 = p, just as code 0 is, so both
            // come back as 0.
            const char expected = code == 255 ? '\0' : static_cast<char>(code);
            EXPECT_EQ(back, std::string(position - 1, 'A') + expected)
                << "code " << code << " at position " << position;
        }
    }
}

}  // namespace
}  // namespace users
