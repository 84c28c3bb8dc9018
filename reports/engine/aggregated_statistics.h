#pragma once
// The aggregated statistics: sales, margins and discounts per product, seller, customer,
// supplier, group, class, customer or supplier group and group per VAT rate, the customer bonus
// list, the address labels and listings of the parties, the supplier-group purchases, the
// products with their notes and the year-on-year comparisons.
//
// Three passes over the aggregation work files: every selected journal line is added to its row
// key; the party numbers may add every customer or supplier with zero values, so that parties
// without sales are listed too; then one row per key in ascending key order, and a total line.

namespace core {
struct Till;
}

namespace reports::engine {

// The body of the run's report number, into the open report text, from the journal selection
// open in its slot. A cancelled run stops at once and leaves the work files for the next
// selection to delete.
void runAggregatedStatistics(core::Till& till);

}  // namespace reports::engine
