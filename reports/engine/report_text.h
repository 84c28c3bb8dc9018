#pragma once
// The report text DALMO.txt of the work folder: lines of exactly 98 characters, each followed by
// CR LF, so that the viewer and the companion programs read it as records of 100 bytes.
//
// A report run opens the text once, truncated, in its file slot and writes its lines one after
// another; the text is held against other writers while open. A line written with no run's text
// open (the day close's blocks) is appended to the file as it stands, created when missing.
//
// A run's lines are gathered in memory and written in blocks, as a listing of thousands of lines
// would otherwise cost a write each. Whatever reads the open text during a run, or lets the window
// system run, flushes it first; closing the text flushes it too.
//
// A run writes its lines over the text the last run left rather than emptying it first: emptying
// a year's listing and writing it into fresh room costs the system about twice what writing over
// it does. While it writes, the mark DALMOTXT.KES beside the text says that the text is not
// finished, so that what the last run left behind the new lines is never taken for a report:
// closing the text cuts it at the run's end, then removes the mark. A run cut short (a disk that
// refuses, the program stopped) leaves the mark, and every reader of the text honours it. Where
// the mark cannot be made, the text is emptied first, as before.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {
struct Till;
}

namespace reports::engine {

inline constexpr std::size_t kReportLineWidth = 98;
// File slots of the report text and of the journal selection DALMOTAP.TMP during a run.
inline constexpr int kReportTextSlot = 10;
inline constexpr int kSelectionSlot = 11;

// Opens DALMO.txt of the work folder afresh, empty, closing the open text first.
void openReportText(core::Till& till);
// Opens DALMO.txt again for the run's lines after what it holds (a companion has just
// rewritten it).
void reopenReportText(core::Till& till);
// Closes the report text, when open; a run's text is finished first: cut at the run's end and
// the mark removed.
void closeReportText(core::Till& till);
// Whether the text is marked not finished: a run is writing it, or one was cut short. Only a
// plain file at the mark's name is the mark.
bool reportTextUnfinished(const core::Till& till);

// Writes `line`, blank-padded or cut to 98 characters, and CR LF.
void writeReportLine(core::Till& till, std::string_view line);
// The same for a line that `compose(std::string& out)` appends to `out` column by column: while
// the run's text is open, straight into its gathered lines, so that a listing of many lines
// builds no text of its own for each.
template <class Compose>
void composeReportLine(core::Till& till, Compose compose);
// Writes the run's gathered lines to the open text; nothing when none wait.
void flushReportText(core::Till& till);

// What composeReportLine lays its lines into: the run's gathered lines while its text is open,
// null otherwise; and the end of a line appended there from `start` on.
std::string* gatheredReportText(core::Till& till);
void endGatheredReportLine(core::Till& till, std::size_t start);

template <class Compose>
void composeReportLine(core::Till& till, Compose compose) {
    if (std::string* gathered = gatheredReportText(till)) {
        const std::size_t start = gathered->size();
        compose(*gathered);
        endGatheredReportLine(till, start);
        return;
    }
    std::string line;
    compose(line);
    writeReportLine(till, line);
}

}  // namespace reports::engine
