/*
 * Prints lines on a queue and reports how far that came. The queue's name is settled first, then
 * whether it takes jobs, then its newest job number; a print system that does not answer ends the
 * attempt at that step, before anything is printed.
 */
#include "platform/queued_page_print.h"

#include <algorithm>

namespace platform {

std::optional<int> newestQueueJob(PrintQueues& queues, const std::string& queue) {
    const auto jobs = queues.jobNumbers(queue);
    if (!jobs) return std::nullopt;
    const auto newest = std::max_element(jobs->begin(), jobs->end());
    // 0 means a queue without jobs, as opposed to nullopt for no answer; jobs 12, 15 and 9 give
    // 15.
    return newest == jobs->end() ? 0 : *newest;
}

QueuedPagePrint printPagesOnQueue(PagePrinter& printer, PrintQueues* queues,
                                  const std::string& queue, const PrinterFont& font,
                                  const std::vector<std::string>& lines,
                                  const PageHandOverNote& note) {
    using Outcome = QueuedPagePrint::Outcome;
    QueuedPagePrint sent{Outcome::Failed, queue, std::nullopt};
    if (queue.empty() && queues != nullptr) {
        const std::optional<std::string> named = queues->defaultQueue();
        if (!named) return {Outcome::Silent, queue, std::nullopt};
        if (named->empty()) {
            // Without a scheduler the print system names no default either.
            return {queues->running() ? Outcome::NoDefaultQueue : Outcome::NoPrintSystem, queue,
                    std::nullopt};
        }
        sent.queue = *named;
    }
    // Without queues nothing is checked: even an empty name goes on to the note and the printer,
    // with no last known job.
    if (queues != nullptr) {
        const std::optional<bool> accepting = queues->accepting(sent.queue);
        if (!accepting) return {Outcome::Silent, sent.queue, std::nullopt};
        if (!*accepting) return {Outcome::Refused, sent.queue, std::nullopt};
        sent.lastKnownJob = newestQueueJob(*queues, sent.queue);
        if (!sent.lastKnownJob) return {Outcome::Silent, sent.queue, std::nullopt};
    }
    // The note comes before printing, so the caller holds queue and job number even if printing
    // gets no answer; false prints nothing.
    if (!note(sent.queue, sent.lastKnownJob)) {
        sent.outcome = Outcome::NotNoted;
        return sent;
    }
    switch (printer.printLines(sent.queue, font, lines)) {
        case PagePrint::Printed:
            sent.outcome = Outcome::Printed;
            break;
        case PagePrint::Failed:
            sent.outcome = Outcome::Failed;
            break;
        case PagePrint::NoAnswer:
            sent.outcome = Outcome::Unanswered;
            break;
    }
    return sent;
}

}  // namespace platform
