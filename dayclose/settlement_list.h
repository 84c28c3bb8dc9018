#pragma once
// The cash settlement text: 38-column lines appended to the report window's hidden list
// raplistc, which the day close prints and a reprint copies into the report text. The sections
// of the settlement and the bookkeeping summary share its fixed lines and the layout of a total
// line.

#include <string>
#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace ui {
class ListBox;
}

namespace dayclose {

inline constexpr std::string_view kBlankLine = "                                      ";
inline constexpr std::string_view kDoubleRule = " ==================================== ";
inline constexpr std::string_view kSingleRule = " ------------------------------------ ";

// The list itself (the report window is loaded when it is not yet).
ui::ListBox& settlementList(core::Till& till);
void appendSettlementLine(core::Till& till, std::string_view line);

// A blank line, the section's heading and a double rule.
void appendSectionHead(core::Till& till, std::string_view heading);

// A label of 13 characters, the count as a whole number in 10 columns and the amount with two
// decimals in 14.
std::string totalLine(std::string_view label, platform::Currency count, platform::Currency amount);
// The one label of 14 characters, " Muu maksutapa", with its count in 9 columns.
std::string otherPaymentsLine(platform::Currency count, platform::Currency amount);

}  // namespace dayclose
