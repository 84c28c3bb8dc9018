#pragma once
// The time profile of the selected sales (reports 25, 35 and 114): per hour of the day, day of
// the week, month and year the vouchers, the lines, the sales and the margin, each in total, per
// day, per voucher and per line, every section closed by its total. 25 and 35 count the sales
// without VAT, 114 with it; 35 is the shorter layout with thousands grouped.

namespace core {
struct Till;
}

namespace reports::engine {

// The body of the run's report number into the open report text, from the journal selection
// open in its slot; nothing for a selection without sale lines. A cancelled run stops at once.
void runTimeProfile(core::Till& till);

}  // namespace reports::engine
