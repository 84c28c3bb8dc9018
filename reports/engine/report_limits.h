#pragma once
// The items chosen in the report window's limit boxes (ReportsState::limitSelection), asked by
// the search window's limit lists, the report producers and the journal selection pass one key at
// a time.
//
// A ReportLimitKey names one item, the box's letter first: "A", "H", "R", "S", "D", "C" and "G"
// the number of the item's DALMO.005 record in six digits (customer record 42 gives "A000042");
// "T" the product code without trailing blanks; "M" the 13-character person key.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {
struct Till;
}

namespace reports::engine {

// Boxes 0 to 8 limit by items; box 9 by the row details.
inline constexpr int kItemLimitBoxes = 9;

// The key letter of limit box 0 to 8: "M" sellers, "A" customers, "H" suppliers, "R" product
// groups, "S" product classes, "T" products, "D" customer benefits, "C" customer groups and "G"
// supplier groups.
char limitBoxLetter(int box);
// The box of a key letter, -1 for a letter of no box.
int limitBoxOfLetter(char letter);
// What the limit summary calls the items of box 0 to 8 ("MYYJÄT" ...).
std::string limitBoxTitle(int box);

// A ReportLimitKey of a key record: the dimension letter and the number in six digits, a minus
// sign before them ("H-000012").
std::string limitKey(char letter, int32_t keyRecordNumber);

// "X" when the ReportLimitKey is among the chosen items, else " ".
std::string rlux(const core::Till& till, std::string_view key);

// Nothing chosen in any limit box.
void emptyLimitSelection(core::Till& till);

}  // namespace reports::engine
