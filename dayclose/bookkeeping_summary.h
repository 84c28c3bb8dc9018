#pragma once
// The bookkeeping summary that ends the cash settlement, by the installation's detail level
// ("Erittely" of section "Tilit"): at levels 1 and 3 the day's bookkeeping entries as a
// debit/credit list, at level 3 also the cost of the goods sold and the entry file for an outside
// accounting program (dayclose/bookkeeping_entry_file.h); at levels 2 and 4 to 10 a sales
// summary (dayclose/sales_summary.h); at any other level nothing.
//
// It reads the totals and the selection DALMOTAP.TMP of the settlement's selection pass, which it
// leaves in place, and builds its totals per customer group and product class in the aggregation
// work files, which it deletes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {
struct Till;
}

namespace dayclose {

// "Erittely" of section "Tilit" as a whole number; 0 when empty, not a number or beyond a level.
int16_t bookkeepingDetailLevel(const core::Till& till);

// At level 3 the entry file's content goes into `dayCloseEntries` when given, for the day close
// to write with its other exports; otherwise the file is written at once.
// With `damagedRecords` the list's balance is no rounding: it is what the damaged records left
// out, shown on a line of its own that names them and that goes into no account or entry file.
void composeBookkeepingSummary(core::Till& till, int16_t level,
                               std::optional<std::string>* dayCloseEntries = nullptr,
                               const std::vector<int32_t>& damagedRecords = {});

}  // namespace dayclose
