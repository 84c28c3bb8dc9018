#pragma once
// A share of a report's selected lines totalled on a thread of its own while the run totals the
// lines before it: the lines from `first` to the selection's end, keyed by their item codes, into
// an engine state set aside for them. Keying by item code needs nothing of the till, so the thread
// touches only its own descriptors of the selection and the journal and those totals.
//
// The run adds the part's totals after its own (addAggregatePart): the result is that of adding
// every line in the selection's order.

#include <cstdint>
#include <exception>
#include <optional>
#include <thread>

#include "platform/file.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/report_engine_state.h"

namespace reports::engine {

class SelectionPart {
  public:
    // How the part keys its lines: by item code, the year of a comparison line marked first when
    // `comparisonFrom` (the selection index of the first line a year earlier) is given.
    struct Keying {
        std::optional<int32_t> comparisonFrom;
    };

    // Selection records first to last (from 1) and the journal lines they name, totalled into
    // `totals` (emptied first), which the caller keeps until the part is done.
    SelectionPart(const platform::File& selection, const platform::File& journal, int32_t first,
                  int32_t last, Keying keying, ReportEngineState& totals);
    // A part not waited for is stopped, and its thread waited for.
    ~SelectionPart() = default;
    SelectionPart(const SelectionPart&) = delete;
    SelectionPart& operator=(const SelectionPart&) = delete;

    // Waits until every line of the part is added; throws what stopped the part (a failed read).
    void wait();

    // After wait: the part's totals, the lines it covers, and its first and last lines read
    // (none when the journal held none of them).
    const ReportEngineState& totals() const { return totals_; }
    int32_t lineCount() const { return lineCount_; }
    const std::optional<KeyedLine>& firstLine() const { return firstLine_; }
    const std::optional<KeyedLine>& lastLine() const { return lastLine_; }

  private:
    void run(const std::stop_token& stop, int32_t first, int32_t last, Keying keying);

    const platform::File selection_;
    const platform::File journal_;
    const int32_t lineCount_;
    ReportEngineState& totals_;
    std::optional<KeyedLine> firstLine_;
    std::optional<KeyedLine> lastLine_;
    std::exception_ptr failure_;
    // Last: started once everything it uses is in place, stopped and joined before any of it goes.
    std::jthread thread_;
};

}  // namespace reports::engine
