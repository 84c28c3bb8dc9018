#pragma once
// A till whose receipt printer is not set prints no receipts. The shop's administrator, who sets
// the till up, learns it at the first login of the run, with where the printer is set, instead of
// from a first day of receipts that never came.

namespace core {
struct Till;
}  // namespace core

namespace users {

// Shows the notice when "Portti" of section "Kuitit" is empty, once a run.
void tellUnsetReceiptPrinterOnce(core::Till& till);

}  // namespace users
