#pragma once
// The overdue interest of the invoicing page as the invoicing record keeps it: percent x 100 in a
// 16-bit field.

#include <cstdint>
#include <optional>
#include <string>

namespace admin {

// The typed percent by its leading number ("7.5" 750, "1.2.3" 120, "" 0), rounded to hundredths
// half away from zero; nothing when it does not fit the field (above 327.67).
std::optional<int16_t> overdueInterestHundredths(const std::string& typed);

// The stored value as the field shows it: "." as the decimal point, no trailing zeros (750 "7.5",
// 700 "7"), empty for 0.
std::string overdueInterestText(int16_t hundredths);

}  // namespace admin
