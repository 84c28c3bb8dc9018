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

}  // namespace
}  // namespace core
