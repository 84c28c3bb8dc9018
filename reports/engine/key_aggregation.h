#pragma once
// The key aggregation reports: stock values with days of stock (27-30 by supplier, product group,
// class and product, 65 by supplier group), average prices (42-45, 66), stock quantities with
// sales shares (108-112), stock movements valued at sales prices (116-120) and quantities by the
// part of the code after its "-" (127). A row per key in ascending key order, then a rule and a
// total line.

namespace core {
struct Till;
}

namespace reports::engine {

// Writes the body of report run.reportNumber into the open report text.
void runKeyAggregation(core::Till& till);

}  // namespace reports::engine
