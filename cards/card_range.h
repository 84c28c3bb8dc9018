#pragma once
// A line of the card range table DALMO.009 as its columns read: the card number's beginning,
// the card's name, the usages it pays by and its two marks.

#include <string>

namespace cards {

struct CardRange {
    // Columns 1-10, blanks kept: the beginning of the card numbers of the range.
    std::string prefix;
    // Columns 11-45.
    std::string name;
    // Columns 46-51 without blanks around them: "1" bank card, "2" bank credit, "3" credit card.
    std::string usages;
    // Column 52 "K": the card takes a cash withdrawal.
    bool cashWithdrawal = false;
    // Column 54 "X": a domestic card.
    bool domestic = false;
};

// The range of a line fitted to the table's 70 columns.
CardRange readCardRange(const std::string& line);

// `line` fitted to the table's 70 columns with the range's columns written over it, each value
// cut or filled with blanks to its columns; the columns the range does not hold (the connection
// codes) stay as they were.
std::string writeCardRange(const std::string& line, const CardRange& range);

}  // namespace cards
