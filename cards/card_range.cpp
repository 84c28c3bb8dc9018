/*
 * Converts between a fixed-column table line and a CardRange. Reading and writing share the same
 * 1-based column constants, so a changed column moves in both directions at once. Reading trims
 * only the usages, while writing lays the values over a padded copy of the line given.
 */
#include "cards/card_range.h"

#include <cstdint>

#include "core/amount_format.h"
#include "platform/text.h"

namespace cards {

namespace {

constexpr long kRangePrefixWidth = 10;
constexpr long kRangeNameColumn = 11;
constexpr long kRangeNameWidth = 35;
constexpr long kRangeUsagesColumn = 46;
constexpr long kRangeUsagesWidth = 6;
constexpr long kRangeCashWithdrawalColumn = 52;
constexpr long kRangeDomesticColumn = 54;
constexpr int16_t kRangeLineWidth = 70;

// Over `line` from the 1-based `column`, `width` characters of `value`.
void writeColumns(std::string& line, long column, long width, const std::string& value) {
    // The value is fitted to exactly the width it replaces, so later columns never shift. The line
    // must already reach `column`, which is why writeCardRange pads it first.
    line.replace(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width),
                 core::padRight(value, static_cast<int16_t>(width)));
}

}  // namespace

CardRange readCardRange(const std::string& line) {
    CardRange range;
    range.prefix = platform::left(line, kRangePrefixWidth);
    range.name = platform::mid(line, kRangeNameColumn, kRangeNameWidth);
    range.usages = platform::trim(platform::mid(line, kRangeUsagesColumn, kRangeUsagesWidth));
    // Only these exact letters set a mark; a blank, another letter or a line that ends earlier
    // leaves it false.
    range.cashWithdrawal = platform::mid(line, kRangeCashWithdrawalColumn, 1) == "K";
    range.domestic = platform::mid(line, kRangeDomesticColumn, 1) == "X";
    return range;
}

std::string writeCardRange(const std::string& line, const CardRange& range) {
    std::string written = core::padRight(line, kRangeLineWidth);
    writeColumns(written, 1, kRangePrefixWidth, range.prefix);
    writeColumns(written, kRangeNameColumn, kRangeNameWidth, range.name);
    writeColumns(written, kRangeUsagesColumn, kRangeUsagesWidth, range.usages);
    writeColumns(written, kRangeCashWithdrawalColumn, 1, range.cashWithdrawal ? "K" : " ");
    writeColumns(written, kRangeDomesticColumn, 1, range.domestic ? "X" : " ");
    return written;
}

}  // namespace cards
