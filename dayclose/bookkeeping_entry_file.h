#pragma once
// The bookkeeping entries of the day for an outside accounting program: AdeEko.txt of the data
// folder, one TAB-separated line per debit/credit row of the settlement list.

#include <optional>
#include <string>
#include <string_view>

namespace core {
struct Till;
}

namespace dayclose {

// The entry of one settlement line, ending CR LF: the account text cut at each "-" into fields
// (at least five), the signed amount in the general number form with `decimalSeparator`, and the
// entry text. Nothing for a line that is no debit ("Per  ") or credit ("An   ") row.
std::optional<std::string> bookkeepingEntryLine(std::string_view settlementLine,
                                                char decimalSeparator);

// Writes the file anew from every line of the settlement list.
void writeBookkeepingEntryFile(core::Till& till);

}  // namespace dayclose
