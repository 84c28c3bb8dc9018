#include "reports/engine/line_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/write_mode_scope.h"
#include "reports/engine/product_snapshot.h"
#include "tests/support/product_data_set.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

struct JournalLine {
    int32_t record;
    const char* code;
    int32_t link;
    int32_t number;
    bool added;
};

core::LogRecord lineOf(const JournalLine& journal) {
    core::LogRecord line;
    line.setType(core::LogRecordType::SaleLine);
    line.itemCode = std::string(journal.code);
    line.productChainLink = journal.link;
    return line;
}

// A register of C, A and B (item file records 1 to 3) whose index also names A's record under
// F, a damaged index: D and E are not in it.
class LineCodesOverARegister : public ::testing::Test {
  protected:
    LineCodesOverARegister() : data(t) {
        for (const char* code : {"C", "A", "B"})
            data.addProduct(testing_support::sampleProduct(code, code));
        core::WriteModeScope bracket(*t);
        core::insertItemIndexEntry(*t, "F", 2);
        bracket.commit();
        products.load(*t);
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data;
    ProductSnapshot products;
};

// Whatever its chain link says, every line gets the number of its code: a code of the register
// its record's place, the others (F too, whose record A took first) numbered after the register
// in the order they first come; only a code's first line is told as added. The links: right
// ones, one to a line of another code, one to a record never met, to the line itself, to a later
// record, to before the first record and past the last, and a line itself past the last record.
TEST_F(LineCodesOverARegister, EveryLineGetsItsCodesNumberWhateverItsLinkSays) {
    const std::vector<JournalLine> lines = {
        {100, "A", 0, 1, true},      // first record, no link
        {101, "B", 40, 2, true},     // a link before the first record
        {103, "A", 100, 1, false},   // the right link
        {104, "C", 101, 0, true},    // a link to a line of another code
        {105, "B", 102, 2, false},   // a link to a record never met
        {106, "D", 106, 3, true},    // a link to itself
        {107, "A", 109, 1, false},   // a link ahead
        {108, "F", 100, 4, true},    // a link to a line of the code sharing its record
        {109, "F", 108, 4, false},   // the right link
        {112, "D", 104, 3, false},   // past the last record, linked to another code
        {113, "E", 112, 5, true},    // linked to a record past the last
        {110, "C", 104, 0, false},   // the right link, out of the journal's order
        {111, "E", 2000, 5, false},  // a link far past the journal
    };
    LineCodes codes;
    // Started once over other lines first: a new start forgets them.
    codes.start(1, 50, products);
    EXPECT_TRUE(codes.number(10, lineOf({10, "E", 0, 0, false})).added);
    codes.start(100, 111, products);
    for (const JournalLine& journal : lines) {
        SCOPED_TRACE(journal.record);
        const LineCodes::Numbered numbered = codes.number(journal.record, lineOf(journal));
        EXPECT_EQ(numbered.number, journal.number);
        EXPECT_EQ(numbered.added, journal.added);
    }
    ASSERT_EQ(codes.size(), 6);
    const std::vector<std::pair<std::string, int32_t>> byNumber = {{"C", 1}, {"A", 2}, {"B", 3},
                                                                   {"D", 0}, {"F", 0}, {"E", 0}};
    for (int32_t number = 0; number < codes.size(); ++number) {
        const auto& [code, record] = byNumber[static_cast<std::size_t>(number)];
        EXPECT_EQ(codes.code(number).view().substr(0, 1), code);
        EXPECT_EQ(codes.productRecord(number), record) << code;
    }
}

// A line of F before any of A takes the record; A's lines are then a product of their own.
TEST_F(LineCodesOverARegister, TheFirstOfTwoCodesOfOneRecordTakesIt) {
    LineCodes codes;
    codes.start(1, 10, products);
    EXPECT_EQ(codes.number(1, lineOf({1, "F", 0, 0, false})).number, 1);
    EXPECT_EQ(codes.number(2, lineOf({2, "A", 1, 0, false})).number, 3);
    EXPECT_EQ(codes.number(3, lineOf({3, "A", 2, 0, false})).number, 3);
    EXPECT_EQ(codes.number(4, lineOf({4, "F", 3, 0, false})).number, 1);
    EXPECT_EQ(codes.productRecord(1), 2);
    EXPECT_EQ(codes.productRecord(3), 0);
}

}  // namespace
}  // namespace reports::engine
