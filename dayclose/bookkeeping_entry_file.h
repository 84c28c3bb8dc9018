#pragma once
// The bookkeeping entries of the day for an outside accounting program: AdeEko.txt of the data
// folder, one TAB-separated line per debit/credit row of the settlement list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dayclose/day_close_plan.h"

namespace core {
struct Till;
}

namespace dayclose {

class ExportAppender;

// The entry of one settlement line, ending CR LF: the account text cut at each "-" into fields
// (at least five), the signed amount in the general number form with `decimalSeparator`, and the
// entry text. Nothing for a line that is no debit ("Per  ") or credit ("An   ") row.
std::optional<std::string> bookkeepingEntryLine(std::string_view settlementLine,
                                                char decimalSeparator);

// AdeEko.txt of the data folder.
std::string bookkeepingEntryPath(const core::Till& till);
// The file's content: the entry of every line of the settlement list.
std::string bookkeepingEntries(core::Till& till);
// Writes the file anew with that content, whole or not at all. Throws platform::FileError.
void writeBookkeepingEntryFile(core::Till& till);

// The day close writes the file with its other exports, by its appender, so that a close stopped
// anywhere finishes it when run again and a file that cannot be written keeps the entries in the
// plan for the next close, which writes them first, as for any export; the user is told which file
// failed and why. Each close creates the file anew: the file an earlier close left goes before a
// close's first entries, kept ones or its own, are appended.
//
// Before the kept appends are written: an old file goes when kept entries are to be written into
// it and not yet begun.
void renewBookkeepingEntryFileForCarried(core::Till& till, const DayClosePlan& plan);
// The day's entries, after the other exports. `carriedWritten`: kept entries went into the file in
// this close, ahead of the day's own.
void appendBookkeepingEntries(core::Till& till, const DayClosePlan& plan, bool carriedWritten,
                              ExportAppender& appender);
// Whether entries of the file are carried ahead of the day's own is decided by what the file
// holds: a close writes carried entries into it (ResumingAppender::wroteCarried) or finds them
// there, written already by the close that kept them into that close's own file, which the new
// close replaces. The day's plan keeps those it wrote, done, so that a repeat of the close keeps
// them in the file ahead of the day's own.
bool wroteCarriedBookkeepingEntries(const core::Till& till, const DayClosePlan& plan);
// The carried appends of the file that are written, in order.
std::vector<PlannedAppend> writtenCarriedBookkeepingEntries(
    const core::Till& till, const std::vector<PlannedAppend>& carried);

}  // namespace dayclose
