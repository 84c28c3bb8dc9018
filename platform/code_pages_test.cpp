/*
 * Runs the three converters through one table of cases. A row gives a text and its expected
 * result, and the loop then adds two checks that need no expected text: an empty input stays
 * empty, and the 256 byte values keep their number.
 */
#include "platform/code_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace platform {
namespace {

using namespace platform::literals;

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// Every byte value once, to see that only the table's bytes change.
std::string allBytes() {
    std::string text;
    for (int value = 0; value < 256; ++value) text += static_cast<char>(value);
    return text;
}

TEST(CodePages, EachConverterChangesOnlyTheBytesOfItsTable) {
    struct Case {
        const char* name;
        std::string (*convert)(std::string_view);
        std::string from;
        std::string to;
    };
    // The converters are not inverses: é comes in as DOS 130 in the first row, but the second row
    // expects 233 because ansiToDos leaves it alone.
    const Case cases[] = {
        {"dos to ansi", dosToAnsi, bytes({142, 132, 153, 148, 143, 134, 130}), "ÄäÖöÅåé"_w},
        {"ansi to dos", ansiToDos, "ÄäÖöÅåé"_w, bytes({142, 132, 153, 148, 143, 134, 233})},
        {"no-break spaces", ansiToDos, bytes({160, 'a', 160, 160}), " a  "},
        {"seven bit", sevenBitToAnsi, "[\\]{|}", "ÄÖÅäöå"_w},
        {"seven bit in a text", sevenBitToAnsi, "K]YTT{ J[I", "KÅYTTä JÄI"_w},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.convert(c.from), c.to) << c.name;
        EXPECT_EQ(c.convert(""), "") << c.name;
        const std::string all = c.convert(allBytes());
        ASSERT_EQ(all.size(), 256u) << c.name;
        int changed = 0;
        for (int value = 0; value < 256; ++value) changed += all[value] != static_cast<char>(value);
        // Counts the table entries, none of which maps a byte to itself: seven for the two DOS
        // tables, six for the 7-bit one.
        EXPECT_EQ(changed, c.convert == dosToAnsi || c.convert == ansiToDos ? 7 : 6) << c.name;
    }
}

}  // namespace
}  // namespace platform
