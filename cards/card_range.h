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

}  // namespace cards
