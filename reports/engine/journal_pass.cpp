/*
 * Supplies what the journal listings have in common: access to the selection and the journal, the
 * first columns of an event line and the closing block. The walk in the header takes its entry
 * count and files from here and leaves the current line in the buffer that journalLine returns. It
 * asks for the journal only after finding a selection with entries.
 */
#include "reports/engine/journal_pass.h"

#include <cstring>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/day_dates.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/kept_apart.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/log_selection_record.h"

namespace reports::engine {

namespace {

constexpr int16_t kClosingTotalWidth = 14;
constexpr int16_t kClosingWordsWidth = 15;

}  // namespace

const platform::File* selectionFile(const core::Till& till) {
    return till.files.isOpen(kSelectionSlot) ? &till.files.at(kSelectionSlot) : nullptr;
}

const platform::File& journalFile(const core::Till& till) {
    return till.files.at(core::kJournalSlot);
}

// This buffer is shared and overwritten by the next line of a walk; copy what must outlast the
// call.
core::LogRecord& journalLine(core::Till& till) {
    return till.reportEngine.journalLogRecord;
}

int32_t selectedEntryCount(const core::Till& till) {
    const platform::File* selection = selectionFile(till);
    return selection == nullptr ? 0 : core::recordCount(*selection, LogSelectionRecord::kSize);
}

void appendDateTimeCodeAndName(std::string& text, const core::LogRecord& line,
                               const platform::FixedString<25>& name, core::DayDates& dates) {
    const std::string_view when = dates.longDateAndTime(line.eventTime);
    // The columns laid at once, the fixed ones each copied by its known width.
    constexpr std::size_t kCodeWidth = platform::FixedString<13>{}.size();
    constexpr std::size_t kNameWidth = platform::FixedString<25>{}.size();
    const std::size_t at = text.size();
    // With a 19-character date and time this adds 19 + 2 + 13 + 1 + 25 = 60 characters. The
    // pointer below is taken after the resize, which may move the text.
    text.resize(at + when.size() + 2 + kCodeWidth + 1 + kNameWidth);
    char* const to = text.data() + at + when.size();
    std::memcpy(text.data() + at, when.data(), when.size());
    std::memcpy(to, "  ", 2);
    std::memcpy(to + 2, line.itemCode.data(), kCodeWidth);
    to[2 + kCodeWidth] = ' ';
    std::memcpy(to + 3 + kCodeWidth, name.data(), kNameWidth);
}

std::string hoursMinutes(double time) {
    // "14:05:09" becomes "14:05".
    return core::formatTime(time).substr(0, 5);
}

char upperKind(const core::LogRecord& line) {
    return platform::upperChar(line.recordType.view()[0]);
}

void writeEventClosing(core::Till& till, std::string_view countWords, int32_t count,
                       std::string_view totalWords, int wordsColumn, platform::Currency total) {
    const auto& run = till.reportEngine.run;
    writeReportLine(till, run.ruleLine);
    const std::string counted = std::string(countWords) + std::to_string(count) + " KPL";
    // Columns count from 1, hence the minus one: with wordsColumn 40 the count fills 39 columns
    // and the words end at 54. The padding that follows brings the total to column 85.
    const std::string words = core::padRight(counted, static_cast<int16_t>(wordsColumn - 1)) +
                              core::padRight(totalWords, kClosingWordsWidth);
    writeReportLine(
        till, core::padRight(words, static_cast<int16_t>(kReportLineWidth) - kClosingTotalWidth) +
                  amountKeptApart(total, kClosingTotalWidth));
    writeReportLine(till, run.doubleRuleLine);
}

}  // namespace reports::engine
