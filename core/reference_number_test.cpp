#include "core/reference_number.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

TEST(ReferenceNumber, TheLastDigitChecksTheOthersByTheBanksMethod) {
    struct Case {
        std::string text;
        bool valid;
    };
    for (const Case& c :
         {Case{"1232", true}, Case{"1236", false}, Case{"0", true}, Case{"5", false},
          Case{"", false}, Case{"13", true}, Case{"1234561", true}, Case{"1234567", false},
          Case{"12345678901234567894", true}, Case{"12O2", false},
          // A letter or blank used to count as a zero: these would pass.
          Case{"1O25", false}, Case{"A0", false}, Case{" 0", false}, Case{"1232 ", false},
          Case{"-1", false}}) {
        EXPECT_EQ(isValidReferenceNumber(c.text), c.valid) << c.text;
    }
}

TEST(ReferenceNumber, TheCheckDigitOfABaseWeighsItsDigitsFromTheRight) {
    struct Case {
        std::string base;
        char digit;
    };
    for (const Case& c : {
             Case{"12300042", '4'},     // 2*7 + 4*3 + 3*1 + 2*7 + 1*3 = 46 -> 4
             Case{"12345600042", '1'},  // 99 -> 1
             Case{"", '0'},             // nothing weighs 0
             Case{"12RE00042", '7'},    // a letter counts 0: 2*7 + 4*3 + 2*7 + 1*3 = 43 -> 7
             Case{"123", '2'},          // 3*7 + 2*3 + 1*1 = 28 -> 2
             // 31 nines weigh 1053: the last digit of 1000 - 1053 = -53 is 3.
             Case{std::string(31, '9'), '3'},
         }) {
        EXPECT_EQ(referenceCheckDigit(c.base), c.digit) << c.base;
    }
}

}  // namespace
}  // namespace core
