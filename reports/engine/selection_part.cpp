/*
 * Totals one stretch of a selection on a thread that the constructor starts. The thread fetches
 * batches of lines, marks the comparison year where asked, keys them by item code and adds them to
 * the caller's totals. Callers must call wait() before reading results: it joins the thread, which
 * until then writes the totals, the first and last lines and the failure without a lock.
 */
#include "reports/engine/selection_part.h"

#include <algorithm>

#include "reports/engine/selected_lines.h"
#include "reports/engine/statistics_keys.h"

namespace reports::engine {

namespace {

// Runs inside the initializer list, so the totals are cleared before thread_, the last member,
// starts adding to them.
ReportEngineState& emptied(ReportEngineState& totals) {
    clearAggregate(totals);
    return totals;
}

}  // namespace

SelectionPart::SelectionPart(const platform::File& selection, const platform::File& journal,
                             int32_t first, int32_t last, Keying keying, ReportEngineState& totals)
    : selection_(selection.duplicate()),
      journal_(journal.duplicate()),
      lineCount_(std::max(last - first + 1, 0)),
      totals_(emptied(totals)),
      thread_([this, first, last, keying](const std::stop_token& stop) {
          run(stop, first, last, keying);
      }) {}

void SelectionPart::wait() {
    if (thread_.joinable()) thread_.join();
    if (failure_) std::rethrow_exception(failure_);
}

void SelectionPart::run(const std::stop_token& stop, int32_t first, int32_t last, Keying keying) {
    try {
        SelectedLines selected(selection_, journal_, first, last);
        for (auto batch = selected.next(); !batch.lines.empty() && !stop.stop_requested();
             batch = selected.next()) {
            const KeyedLine* lastRead = nullptr;
            for (std::size_t i = 0; i < batch.lines.size(); ++i) {
                KeyedLine& keyed = batch.lines[i];
                if (!keyed.keyed) continue;
                if (keying.comparisonFrom) {
                    markComparisonYear(keyed.line, batch.firstIndex + static_cast<int32_t>(i),
                                       *keying.comparisonFrom);
                }
                keyed.key = keyed.line.itemCode;
                if (!firstLine_) firstLine_ = keyed;
                lastRead = &keyed;
            }
            // Copied before the next batch is asked for, as the pointer is good no longer than its
            // batch.
            if (lastRead != nullptr) lastLine_ = *lastRead;
            addLinesToPart(totals_, batch.lines);
        }
    } catch (...) {
        // An exception leaving the thread's function would end the program, so it is kept for
        // wait() to rethrow.
        failure_ = std::current_exception();
    }
}

}  // namespace reports::engine
