#pragma once
// The payment-card tables the build ships beside the program (dalmo.vro, dalmo.ltu, dalmo.kty),
// put into a test's program folder as an installation has them.

#include <array>
#include <string>

namespace testing_support {

inline constexpr std::array<const char*, 3> kShippedTableNames = {"dalmo.vro", "dalmo.ltu",
                                                                  "dalmo.kty"};

// Copies the tables built into resourceFolder() into programFolder. Throws std::runtime_error
// naming the table when the build has not made it (target shipped_card_tables).
void installShippedTables(const std::string& programFolder);

}  // namespace testing_support
