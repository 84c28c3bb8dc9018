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

// Produces the report chosen in the report window into DALMO.txt of the work folder.
//
// STAND-IN until the report frame is built: records its call ("runReport", detail the report
// number of reportInfo item 3) and writes only the six header lines: line 1 the first shop header
// line, the report name and the page field, line 2 the period or the single date that the report
// window shows with the time of the run, line 4 the column heading and line 5 a rule. No journal
// selection, body, limit summary or view.
void runReport(core::Till& till);

}  // namespace reports::engine
