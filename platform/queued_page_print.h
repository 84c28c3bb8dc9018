#pragma once
// Pages handed to the desktop's printing (platform/page_printer.h) on a queue of the print
// system, one road for every program that prints pages: the till's sheets and driver receipts,
// and the report and invoice programs. The queue is the one named, or the print system's default
// by the name it gives it at that moment, so that the document can be looked for there; a queue
// that turns jobs away is not handed the pages (the desktop's printing answers "printed" for such
// a queue all the same); the queue's newest job is asked first and the caller records the
// hand-over with it just before the pages go, so that a document whose answer did not come within
// the limit, or whose program was killed, is looked for among the jobs after it, never printed
// twice unasked.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/page_printer.h"
#include "platform/print_queues.h"

namespace platform {

struct QueuedPagePrint {
    enum class Outcome {
        Printed,
        Silent,          // the print system did not answer before anything went
        NoDefaultQueue,  // no queue was named and the print system has no default
        NoPrintSystem,   // no queue was named and no print system runs to name one
        Refused,         // the queue turns jobs away; nothing went
        NotNoted,        // the hand-over could not be recorded; nothing went
        Failed,          // the printing could not print; nothing went
        Unanswered,      // no answer within the limit: the print system may have the pages
    };
    Outcome outcome = Outcome::Failed;
    std::string queue;                // where the pages went (the default by its name, once asked)
    std::optional<int> lastKnownJob;  // the queue's newest job before them, when it was asked
};

// Records the hand-over of the pages to `queue` (empty: the desktop's default, not looked in),
// whose newest job was `lastKnownJob` (none when the queue was not asked); false stops the pages.
using PageHandOverNote =
    std::function<bool(const std::string& queue, const std::optional<int>& lastKnownJob)>;

// The lines on `queue` (empty: the default queue); without `queues` (no print system to ask) the
// desktop's default is taken unasked.
QueuedPagePrint printPagesOnQueue(PagePrinter& printer, PrintQueues* queues,
                                  const std::string& queue, const PrinterFont& font,
                                  const std::vector<std::string>& lines,
                                  const PageHandOverNote& note);

// The queue's newest job (0 when it has none); nullopt when the print system does not answer.
std::optional<int> newestQueueJob(PrintQueues& queues, const std::string& queue);

}  // namespace platform
