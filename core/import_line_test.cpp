#include "core/import_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/till.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

std::string fieldsLine(int count) {
    std::string line;
    for (int field = 1; field <= count; ++field) line += "F" + std::to_string(field) + "\t";
    return line;
}

TEST(SplitImportLine, CutsTheLineAtItsTabsIntoTheSharedFields) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> fields;  // element 0, the count, first
        ImportLineSplit split = ImportLineSplit::Whole;
    };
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
    TestTill t;
    for (const Case& c : cases) {
        // Every call replaces every element, whatever the previous line left there.
        t->importFields.fill("vanha");
        EXPECT_EQ(splitImportLine(*t, c.line), c.split) << c.name;
        std::vector<std::string> expected = c.fields;
        expected.resize(21);
        EXPECT_EQ(std::vector<std::string>(t->importFields.begin(), t->importFields.end()),
                  expected)
            << c.name;
    }
}

}  // namespace
}  // namespace core
