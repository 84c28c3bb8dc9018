#pragma once
// A spool's text handed to the desktop's printing (a driver printer, an ING printer without its
// object, or an A4 sheet), which runs in a program of its own: recorded before it goes, with the
// queue it goes to and that queue's newest job, as every hand-over to another process
// (devices/print_handover.h), so that a till killed meanwhile finds the job in the queue at its
// next document, or asks whether it came out; and a document whose program was ended at the limit
// is looked for in its queue (devices/unanswered_job.h) before it goes again, never printed twice
// unasked. A document for the desktop's default printer goes to the queue the print system names
// as its default at that moment, so that it can be looked for there too.

#include <cstddef>
#include <string>

#include "platform/page_printer.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

// What becomes of a document that did not go and cannot have gone in part: a receipt waits in
// its spool for the next print; an A4 sheet is kept as text in the work folder
// (devices/unprinted_text.h), unless a hand-over of the same spool is still unsettled, which the
// sheet then waits behind.
enum class UnsentDocument { WaitsInSpool, KeptAsText };

struct PageDocument {
    std::string printer;  // as the cashier is told of it (the default queue's name, once known)
    platform::PrinterFont font;
    std::size_t indent = 0;  // blanks before every line on the page
    UnsentDocument unsent = UnsentDocument::WaitsInSpool;
};

// The current spool on `queue` (empty: the print system's default queue).
void printSpoolOnPages(core::Till& till, const std::string& queue, const PageDocument& document);

}  // namespace devices
