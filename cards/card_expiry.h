#pragma once
// Whether a card's expiry (YYMM) has passed. The year has two digits, read in a window that
// reaches 20 years ahead of today: in 2026 "46" is 2046 and "47" is 1947.

#include <string>

namespace cards {

bool isCardExpired(const std::string& expiry, double today);

}  // namespace cards
