#pragma once
// The till's start, after the login: the hand-overs that a till stopped during left on every
// spool are settled as at that spool's next print (found in the print queue, or the cashier asked
// once, devices/print_handover.h), so that the cashier learns at once whether the last document
// came out. A document the cashier has print again goes at once, on its spool's road as the
// settings name it now, with that road's limit and hand-over record: a stop or a dead printer
// during it is settled the same way, and the next document prints only itself.

namespace core {
struct Till;
}  // namespace core

namespace devices {

void settleHandOversAtStart(core::Till& till);

// The start, before anything of this run prints: what a till stopped while it wrote a spool of
// the program folder, or a spool's hand-over record, left under their work names goes, every
// spool's (devices/print_handover.h removeLeftSpoolWork).
void removeLeftSpoolWorkNames(core::Till& till);

}  // namespace devices
