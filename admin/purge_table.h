#pragma once
// The before/after table of a purge, the lines of the settings window's list mlylista: the shop's
// header, the run's start, one row per register (added with its count before when its pass
// starts, completed in place when it ends) and the closing lines.

#include <cstdint>
#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace admin {

// From the shop header lines to the rule under the column titles; `start` is the run's time.
std::vector<std::string> purgeTableHead(const core::Till& till, double start);
// A row: the label (" NIMIKELOKI") and the count before; with the count after, completed.
std::string purgeTableRow(const std::string& label, int32_t before);
std::string purgeTableRow(const std::string& label, int32_t before, int32_t after);
// The star lines around " POISTOAJO TEHTY: " with the time `done`.
std::vector<std::string> purgeTableEnd(double done);

}  // namespace admin
