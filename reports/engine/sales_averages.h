#pragma once
// The sales statistics with averages (report 47): a line a day with the sales, the sale lines,
// the sales without VAT and the margin, each in total, per sale and per line, with the margin
// percent; a blank line where days without sales lie between; a total line for the period.

namespace core {
struct Till;
}

namespace reports::engine {

// The body into the open report text, from the journal selection open in its slot; nothing for
// a selection without sale lines. A cancelled run stops at once.
void runSalesStatisticsAverages(core::Till& till);

}  // namespace reports::engine
