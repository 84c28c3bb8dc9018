#pragma once
// What the journal listings share: the walk over the run's journal selection, the columns of a
// journal line's time, and the closing block of the inventory and stock event listings.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/log_record.h"
#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/selected_lines.h"

namespace core {
class DayDates;
struct Till;
}  // namespace core

namespace reports::engine {

// Entries of the run's journal selection DALMOTAP.TMP (its length / 4); 0 when none is open.
int32_t selectedEntryCount(const core::Till& till);

// Hands each journal line of the selection, in the selection's order, to `take` in
// journalLogRecord, then counts it a progress step; a `take` that accepts an int32_t is handed the
// line's number in the journal as well. A `take` that accepts the number and the line is handed
// the line where it was decoded instead, valid during the call, and journalLogRecord is left as
// it was: a year's lines are not each copied for a pass that reads them only there. An entry past
// the end of the journal is passed over and still counted. False when the user cancelled: the
// body must end at once.
template <class Take>
bool forEachSelectedLine(core::Till& till, Take take);
// The same, calling ahead(line, distance) first for the lines kFarAhead, kNearAhead and
// kNearestAhead places further on: what a pass will look up for them can be asked of the memory
// early, a step of the look-up at each distance, each step finding its place by the one before.
inline constexpr std::size_t kFarAhead = 16;
inline constexpr std::size_t kNearAhead = 8;
inline constexpr std::size_t kNearestAhead = 4;
template <class Take, class Ahead>
bool forEachSelectedLine(core::Till& till, Take take, Ahead ahead);

// Appends the line's date "DD.MM.YYYY" (from the listing's `dates`), a blank, its time
// "hh:mm:ss", two blanks, its item code, a blank and `name`: the columns the goods-in and stock
// event lines share.
void appendDateTimeCodeAndName(std::string& text, const core::LogRecord& line,
                               const platform::FixedString<25>& name, core::DayDates& dates);
// The hours and minutes of a journal time, "HH:MM".
std::string hoursMinutes(double time);
// The record kind letter in capitals.
char upperKind(const core::LogRecord& line);

// The end of the inventory and stock event listings: the rule, then `countWords` with the count
// and " KPL", `totalWords` (15 columns) from column `wordsColumn`, the total in columns 85-98,
// and the double rule.
void writeEventClosing(core::Till& till, std::string_view countWords, int32_t count,
                       std::string_view totalWords, int wordsColumn, platform::Currency total);

// What the walk above reads: the selection in its slot (none when not open), the journal and the
// engine's line buffer.
const platform::File* selectionFile(const core::Till& till);
const platform::File& journalFile(const core::Till& till);
core::LogRecord& journalLine(core::Till& till);

template <class Take>
bool forEachSelectedLine(core::Till& till, Take take) {
    return forEachSelectedLine(till, take, [](const core::LogRecord&, int) {});
}

template <class Take, class Ahead>
bool forEachSelectedLine(core::Till& till, Take take, Ahead ahead) {
    const platform::File* selection = selectionFile(till);
    const int32_t count = selectedEntryCount(till);
    if (selection == nullptr || count == 0) return true;
    SelectedLines selected(*selection, journalFile(till), 1, count);
    for (auto batch = selected.next(); !batch.lines.empty(); batch = selected.next()) {
        const std::span<KeyedLine> lines = batch.lines;
        for (std::size_t at = 0; at < lines.size(); ++at) {
            for (const std::size_t distance : {kFarAhead, kNearAhead, kNearestAhead}) {
                if (at + distance < lines.size() && lines[at + distance].keyed)
                    ahead(lines[at + distance].line, static_cast<int>(distance));
            }
            if (lines[at].keyed) {
                if constexpr (std::is_invocable_v<Take&, int32_t, const core::LogRecord&>) {
                    take(lines[at].record, std::as_const(lines[at].line));
                } else if constexpr (std::is_invocable_v<Take&, int32_t>) {
                    journalLine(till) = lines[at].line;
                    take(lines[at].record);
                } else {
                    journalLine(till) = lines[at].line;
                    take();
                }
            }
            if (!advanceProgress(till)) return false;
        }
    }
    return true;
}

}  // namespace reports::engine
