#pragma once
// The lines of the bookkeeping detail pages, each 98 characters: the head of a party's pages, a
// page line made of a detail row, the totals, the merged line of equal products and the
// settlement block. Levels: 6 journal, 7 and 8 products (7 merged), 9 and 10 commissions (9
// merged). Amounts are read from the rows' columns as their leading numbers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/currency.h"

namespace reports {

inline constexpr std::size_t kPageLineWidth = 98;

// The running totals of one party. VAT percents 0 to 99 have a cell each; a line of any other
// percent counts in the party's sums only.
struct PartyTotals {
    int32_t rows = 0;
    platform::Currency sales;
    platform::Currency commissions;
    // Levels 7, 8: rows and amounts; levels 9, 10: commissions and sales.
    std::array<platform::Currency, 100> vatFirst{};
    std::array<platform::Currency, 100> vatSecond{};
};

// The value of columns from..from+count-1 (1-based) of a row: its leading number.
platform::Currency columnValue(std::string_view row, std::size_t from, std::size_t count);

// The six head lines of a party's pages.
std::vector<std::string> pageHead(int16_t level, const std::string& shopHeader1,
                                  const std::string& shopHeader2, const std::string& period,
                                  const std::string& partyName, const std::string& label);

// The page line of a detail row, with the row counted into the totals.
std::string pageLine(int16_t level, const std::string& row, const std::string& tillId,
                     PartyTotals& totals);

// The lines that end a party's detail lines: a blank line, dashes, the totals and equals signs.
std::vector<std::string> pageTotals(int16_t level, const PartyTotals& totals);

// Levels 7 and 9: the page's lines with equal products (the first 48 columns) merged into one
// line each, counted and summed, as they follow each other.
std::vector<std::string> mergedPageLines(int16_t level, const std::vector<std::string>& lines);

// Levels 7 to 10: the settlement block after two blank lines. `percent` is the intermediary's
// commission percent of levels 7 and 8 (as its registry text gives it), `accountText` where the
// payment goes.
std::vector<std::string> settlementBlock(int16_t level, const PartyTotals& totals, float percent,
                                         const std::string& accountText);

}  // namespace reports
