/*
 * Runs the line splitter over a table of lines and compares the count, the split mark and the
 * whole field array with what is expected. Expected lists start with the count as text, so that
 * positions in them match the field numbers from 1.
 */
#include "core/import_line.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text.h"

namespace core {
namespace {

using namespace platform::literals;

// Ends the last field with a TAB too: a count of 2 gives "F1", TAB, "F2", TAB.
std::string fieldsLine(int count) {
    std::string line;
    for (int field = 1; field <= count; ++field) line += "F" + std::to_string(field) + "\t";
    return line;
}

TEST(SplitImportLine, CutsTheLineAtItsTabsIntoItsFields) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> fields;  // element 0, the count, first
        ImportLineSplit split = ImportLineSplit::Whole;
    };
    // Serves three cases: exactly 20 fields, 23 fields cut to 20, and 20 fields with loose text
    // behind them.
    std::vector<std::string> twenty = {"20"};
    for (int field = 1; field <= 20; ++field) twenty.push_back("F" + std::to_string(field));
    const std::vector<Case> cases = {
        {"two fields", "A\tB\t", {"2", "A", "B"}},
        {"text after the last tab is no field", "A\tB", {"1", "A"}},
        {"trailing blanks go, leading blanks stay", "  X  \t", {"1", "  X"}},
        {"dos letters",
         "\x8E"
         "ri\t\x99l\x84\t",
         {"2", "Äri"_w, "Ölä"_w}},
        {"no tab", "A B C", {"0"}},
        {"two tabs in a row", "A\t\tC\t", {"3", "A", "", "C"}},
        {"empty", "", {"0"}},
        {"twenty fields", fieldsLine(20), twenty},
        {"more than twenty", fieldsLine(23), twenty, ImportLineSplit::FieldsLeftOut},
        {"twenty and text after them", fieldsLine(20) + "F21", twenty},
    };
    for (const Case& c : cases) {
        const ImportLine split = splitImportLine(c.line);
        EXPECT_EQ(split.split, c.split) << c.name;
        std::vector<std::string> found = {std::to_string(split.count)};
        found.insert(found.end(), split.fields.begin(), split.fields.end());
        std::vector<std::string> expected = c.fields;
        // The count and 20 fields make 21 elements; the padding demands that fields past the count
        // are empty.
        expected.resize(21);
        EXPECT_EQ(found, expected) << c.name;
        // Number 0 wraps to a huge array index, which at() refuses.
        EXPECT_THROW((void)split[0], std::out_of_range) << c.name;
        EXPECT_EQ(split[1], expected[1]) << c.name;
        EXPECT_EQ(split[20], expected[20]) << c.name;
    }
}

}  // namespace
}  // namespace core
