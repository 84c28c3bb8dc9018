/*
 * Runs codes through convertCodeNotation in both directions and compares the whole padded result,
 * so a missing blank fails as well as a wrong letter.
 */
#include "core/code_notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

// Takes codes of at most 13 characters; a longer one would make the unsigned count of blanks wrap.
std::string padded(const std::string& code) {
    return code + std::string(13 - code.size(), ' ');
}

TEST(ConvertCodeNotation, RewritesTheTwoShapesAndBackInThirteenCharacters) {
    struct Case {
        std::string code;
        int16_t direction;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"AB/12-X", 0, "AB12$X"},
        {"AB12$X", 1, "AB/12-X"},
        {"K-1234", 0, "K34=12"},
        {"K34=12", 1, "K-1234"},
        {"K-1234       ", 0, "K34=12"},  // trailing blanks do not count
        {"K-12.4", 0, "K-12.4"},         // a "." keeps the dash shape out
        {"K-123", 0, "K-123"},
        {"K-12/4", 0, "K/4=12"},  // the "/" after the "-"
        {"K/4=12", 1, "K-12/4"},
        {"A-B/12-3", 0, "A-B/12-3"},  // the first "-" comes before the "/"
        {"A/B", 0, "A/B"},
        {"K34=1.", 1, "K34=1."},
        {"K34=123", 1, "K34=123"},
        {"$ABC", 1, "$ABC"},  // outside the contract: unchanged
        {"A$BC", 1, "A$BC"},
        {"=12", 1, "=12"},
        {"A=12", 1, "A=12"},
        {"", 0, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertCodeNotation(c.code, c.direction), padded(c.result))
            << c.code << " " << c.direction;
    }
    // These outgrow padded and are compared as they are. The first becomes "ABCDEFGHIJ12$XYZ", 16
    // characters, and loses "XYZ" to the cut, so converting it back could not restore it; the
    // second fits no shape and is only cut.
    EXPECT_EQ(convertCodeNotation("ABCDEFGHIJ/12-XYZ", 0), "ABCDEFGHIJ12$");
    EXPECT_EQ(convertCodeNotation("ABCDEFGHIJKLMNOP", 1), "ABCDEFGHIJKLM");
}

}  // namespace
}  // namespace core
