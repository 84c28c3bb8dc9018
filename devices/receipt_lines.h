#pragma once
// The fixed lines of a 38-column receipt.

#include <string_view>

namespace devices {

inline constexpr std::string_view kBlankReceiptLine = "                                      ";
inline constexpr std::string_view kReceiptRule = " ------------------------------------ ";
static_assert(kBlankReceiptLine.size() == 38 && kReceiptRule.size() == 38);

}  // namespace devices
