#pragma once
// What a report run or a day-close pass starts from. Everything the engine carries from one line
// to the next (the aggregation with its voucher memory, the history setting, the codes already
// told missing) is cleared here, so a run gives the same figures however often it is repeated.

namespace core {
struct Till;
}

namespace reports::engine {

// No aggregation keys, empty aggregate buffers and pending values, no voucher remembered, history
// lookup on, no missing item code told yet.
void resetReportRun(core::Till& till);

}  // namespace reports::engine
