#pragma once
// The product register lists: one pass over the item index in code order that lists products by
// the report number's rule (the register, price lists, stock and its value at a date, products
// under their alert limit, inventories due, negative stock or prices, products outside stock
// accounting), and for 73 and 85 writes the export file of the listed products beside the text.

namespace core {
struct Till;
}

namespace reports::engine {

// The body of the report number of the run, into the open report text, then the rule and the
// total line. With two prices on, 13 lists as 76 and the run goes on as 76. A cancelled run stops
// at once and leaves the export files as they were.
void runProductRegisterLists(core::Till& till);

}  // namespace reports::engine
