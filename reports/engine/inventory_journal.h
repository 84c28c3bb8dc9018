#pragma once
// The inventory journals: for each count of a product the stock and value before it, the count
// and the value after it, and the value difference. Report 126 values all three at the product's
// sales price of today.

namespace core {
struct Till;
}

namespace reports::engine {

// The body of report 4 or 126, into the open report text, from the journal selection open in its
// slot. "RapoInve" of section "Asiakas" keeps only the counts that matched the stock ("H") or only
// those that changed it ("M"); the supplier limits test each product's own supplier. A cancelled
// run stops at once.
void runInventoryJournal(core::Till& till);

}  // namespace reports::engine
