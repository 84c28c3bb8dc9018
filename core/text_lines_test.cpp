// Texts cut into lines at each of the three line endings, and mixes of them.

#include "core/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

TEST(TextLines, EachEndingEndsALineAndTheLastEndingMakesNoEmptyLine) {
    struct SplitCase {
        std::string text;
        std::vector<std::string> lines;
    };
    const SplitCase cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        // Each ending alone: a line feed before a carriage return is two endings.
        {"one\n\rtwo", {"one", "", "two"}},
        {"one\r\r\ntwo\n\n", {"one", "", "two", ""}},
        {"\r\rone", {"", "", "one"}},
        {"one\r\n\r\n", {"one", ""}},
        {std::string("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(splitTextLines(c.text), c.lines);
    }
}

}  // namespace
}  // namespace core
