#pragma once
// Figures of the report columns laid so that a blank always parts them from the column before: a
// figure that would fill its column runs into its neighbour, and the text then reads as one number
// under two headings, which a sort by either heading takes apart. An amount whose two decimals
// would fill its column shows in whole units, rounded (the totals below keep every cent); one too
// wide even so shows as a row of stars.

#include <cstdint>
#include <string>

#include "platform/currency.h"

namespace reports::engine {

// Two decimals right-aligned in `width` (formatAmount with a positive width), else whole units.
std::string amountKeptApart(platform::Currency amount, int16_t width);

// The shortest form right-aligned in `width` (formatAmount with the width negated), else whole
// units.
std::string shortestKeptApart(platform::Currency amount, int16_t width);

// A figure already right-aligned in `width` columns, or the stars when it fills them.
std::string keptApart(std::string figure, int16_t width);

// The same two appended to `out`, for a listing that lays a year's lines down column by column.
void appendAmountKeptApart(std::string& out, platform::Currency amount, int16_t width);
void appendShortestKeptApart(std::string& out, platform::Currency amount, int16_t width);
// The same two laid into the `width` (1 or more) characters at `field`, for a line composed in
// place: each of the forms above is exactly `width` characters.
void layAmountKeptApart(char* field, platform::Currency amount, int16_t width);
void layShortestKeptApart(char* field, platform::Currency amount, int16_t width);

}  // namespace reports::engine
