#pragma once
// The receivables report (34): for every customer with account events its balance at the start of
// the period, the period's account events in date order with the running balance, and the opening
// balances and the events summed over all customers. Each customer's own event chain in the
// journal is walked from its newest record back; a link that does not lead to an older record of
// the journal ends that customer's walk.

namespace core {
struct Till;
}

namespace reports::engine {

// Appends the customers' lines and the two total lines to the open report text; nothing more when
// the user cancelled on the way. The lines of a customer gather in the report window's hidden
// list raplistb while its chain is walked (without a window, in the run's memory).
void runReceivables(core::Till& till);

}  // namespace reports::engine
