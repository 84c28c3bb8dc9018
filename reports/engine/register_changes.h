#pragma once
// The product register changes: every product created in the period as it was created, and every
// product changed, as it was before the change and as the change left it.

namespace core {
struct Till;
}

namespace reports::engine {

// The body of report 3, into the open report text, from the journal selection open in its slot.
// A cancelled run stops at once.
void runRegisterChanges(core::Till& till);

}  // namespace reports::engine
