#include "cards/card_range.h"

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

}  // namespace

CardRange readCardRange(const std::string& line) {
    CardRange range;
    range.prefix = platform::left(line, kRangePrefixWidth);
    range.name = platform::mid(line, kRangeNameColumn, kRangeNameWidth);
    range.usages = platform::trim(platform::mid(line, kRangeUsagesColumn, kRangeUsagesWidth));
    range.cashWithdrawal = platform::mid(line, kRangeCashWithdrawalColumn, 1) == "K";
    range.domestic = platform::mid(line, kRangeDomesticColumn, 1) == "X";
    return range;
}

}  // namespace cards
