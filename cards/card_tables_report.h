#pragma once
// The card tables report, the body of reports 49 to 52 in the report text DALMO.txt: the card
// definitions (49 every card, 50 those in use, 51 those in use with their terms per usage) and the
// connection codes with their names (52). The report engine writes the header before it and the
// closing dashes after it.
//
// A card is in use when one of its usages has terms and a connection code. Terms of a usage whose
// connection code is blank are reported as none and removed from the tables (DALMO.011).

#include <cstdint>
#include <functional>
#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace cards {

inline constexpr std::size_t kCardReportLineWidth = 98;

// Writes the body of report 49, 50, 51 or 52 through `writeLine` (the engine's report text, a line
// of 98 columns at a time) and moves the report window's progress bar through `showProgress`
// (percent of the items done) after each item; other numbers write nothing. The card range table
// is reloaded from DALMO.009 first (reports 49 to 51) and left loaded.
void printCardTables(core::Till& till, int16_t reportNumber,
                     const std::function<void(std::string_view line)>& writeLine,
                     const std::function<void(int percent)>& showProgress);

}  // namespace cards
