#include "reports/engine/line_codes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace reports::engine {
namespace {

struct JournalLine {
    int32_t record;
    const char* code;
    int32_t link;
};

core::LogRecord lineOf(const JournalLine& journal) {
    core::LogRecord line;
    line.setType(core::LogRecordType::SaleLine);
    line.itemCode = std::string(journal.code);
    line.productChainLink = journal.link;
    return line;
}

// Whatever its chain link says, every line gets the number of its code, the codes numbered in
// the order they first came, and only a code's first line is told as added. The links: right
// ones, one to a line of another code, one to a record never met, to the line itself, to a later
// record, to before the first record and past the last, and a line itself past the last record.
TEST(LineCodes, EveryLineGetsItsCodesNumberWhateverItsLinkSays) {
    const std::vector<JournalLine> lines = {
        {100, "A", 0},     // first record, no link
        {101, "B", 40},    // a link before the first record
        {103, "A", 100},   // the right link
        {104, "C", 101},   // a link to a line of another code
        {105, "B", 102},   // a link to a record never met
        {106, "C", 106},   // a link to itself
        {107, "A", 109},   // a link ahead
        {108, "B", 105},   // the right link again
        {112, "D", 104},   // past the last record, linked to another code
        {113, "D", 112},   // linked to a record past the last
        {110, "C", 106},   // the right link, out of the journal's order
        {111, "E", 2000},  // a link far past the journal
    };
    LineCodes codes;
    // Started once over other lines first: a new start forgets them.
    codes.start(1, 50, 2);
    codes.number(10, lineOf({10, "E", 0}));
    codes.start(100, 111, 4);
    std::map<std::string, int32_t> firstNumbers;
    for (const JournalLine& journal : lines) {
        SCOPED_TRACE(journal.record);
        const auto [expected, added] =
            firstNumbers.emplace(journal.code, static_cast<int32_t>(firstNumbers.size()));
        const LineCodes::Numbered numbered = codes.number(journal.record, lineOf(journal));
        EXPECT_EQ(numbered.number, expected->second);
        EXPECT_EQ(numbered.added, added);
    }
    ASSERT_EQ(codes.size(), 5);
    for (const auto& [code, number] : firstNumbers) {
        EXPECT_EQ(codes.code(number).view().substr(0, 1), code);
    }
}

}  // namespace
}  // namespace reports::engine
