#pragma once
// A spool's text handed to the desktop's printing (a driver printer, or an ING printer without
// its object), which runs in a program of its own: recorded before it goes, as every hand-over to
// another process (devices/print_handover.h), so that a till killed meanwhile asks at its next
// document whether it came out; and a document whose program was ended at the limit is looked for
// in its queue (devices/unanswered_job.h) before it goes again, never printed twice unasked.

#include <string>

#include "platform/page_printer.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

// The current spool on `queue` (empty: the desktop's default, which is not looked in: a
// document left without an answer there is the cashier's to settle at the next document);
// `printer` as the cashier is told of it.
void printSpoolOnPages(core::Till& till, const std::string& queue, const std::string& printer,
                       const platform::PrinterFont& font);

}  // namespace devices
