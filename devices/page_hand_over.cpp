#include "devices/page_hand_over.h"

#include <optional>
#include <vector>

#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/printer_health.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "devices/unanswered_job.h"
#include "devices/unprinted_text.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/utf8_literal.h"

namespace devices {
namespace {

using namespace platform::literals;

const char* noDefaultAdvice() {
    return "Tulostusjärjestelmässä ei ole oletuskirjoitinta. Aseta se, esimerkiksi komennolla "
           "lpoptions -d JONO (lpstat -e luettelee jonot), ja tulosta tiedosto työpöydältä."_utf8;
}

std::vector<std::string> pageLines(const std::string& bytes, std::size_t indent) {
    std::vector<std::string> lines = spoolLines(bytes);
    for (std::string& line : lines) line.insert(0, indent, ' ');
    return lines;
}

// The document did not go, as `fault` says; nothing of it can have reached the printer.
void notSent(core::Till& till, const PageDocument& document, PrintFault fault) {
    const bool keptAsText = document.unsent == UnsentDocument::KeptAsText &&
                            !unansweredJobWaits(till) && !handOverRecorded(till);
    if (!keptAsText) {
        spoolKept(till, document.printer, 0, fault);
        return;
    }
    const auto bytes = platform::fileExists(spoolPath(till)) ? readSpool(till) : std::nullopt;
    if (!bytes) return;
    // Kept as the sheet would have come out, its margin too, so that it prints from the desktop
    // the same.
    std::string text;
    for (const std::string& line : pageLines(*bytes, document.indent)) text += line + kLineEnd;
    const char* advice =
        fault == PrintFault::NoDefaultQueue ? noDefaultAdvice() : platform::keptPrintoutAdvice();
    // A sheet that could not even be kept waits in its spool for the next one.
    if (!keepUnprintedDocument(till, text, advice).empty()) spoolSent(till);
}

// The queue the document goes to: the one named, or the print system's default queue by its
// name; empty only without a print system to ask (the desktop's default, not looked in).
// Nothing, the document not sent and told, when there is no default or no answer.
std::optional<std::string> destination(core::Till& till, const std::string& queue,
                                       const PageDocument& document) {
    if (!queue.empty() || till.devices.printQueues == nullptr) return queue;
    const std::optional<std::string> named = till.devices.printQueues->defaultQueue();
    if (!named) {
        printerWaited(till, kPrintSystemKey, false);
        notSent(till, document, PrintFault::NoAnswer);
        return std::nullopt;
    }
    if (named->empty()) notSent(till, document, PrintFault::NoDefaultQueue);
    if (named->empty()) return std::nullopt;
    return named;
}

// The spool's `bytes` handed to the printing program for `queue`, whose newest job was `before`.
void handOver(core::Till& till, const std::string& queue, const std::optional<int>& before,
              const std::string& bytes, const PageDocument& document) {
    DevicesState& devices = till.devices;
    std::optional<QueuedHandOver> queued;
    if (before) queued = QueuedHandOver{queue, *before};
    if (!noteHandOver(till, bytes, queued)) return;
    switch (
        devices.pagePrinter->printLines(queue, document.font, pageLines(bytes, document.indent))) {
        case platform::PagePrint::Printed:
            printerAnswered(till, kPrintSystemKey);
            handOverTaken(till, bytes.size());
            spoolSent(till);
            handOverAnswered(till);
            if (!queue.empty()) tellIfQueuePaused(till, queue);
            return;
        case platform::PagePrint::Failed:
            handOverAnswered(till);
            notSent(till, document, PrintFault::Unreachable);
            return;
        case platform::PagePrint::NoAnswer:
            printerWaited(till, kPrintSystemKey, false);
            // The record stays until the queue tells, or the cashier does.
            if (!before) {
                spoolKept(till, document.printer, 0, PrintFault::NoAnswer);
                return;
            }
            leaveJobUnanswered(till, queue, *before, bytes.size());
            spoolKept(till, document.printer, 0, PrintFault::AnswerLate);
            return;
    }
}

}  // namespace

void printSpoolOnPages(core::Till& till, const std::string& queue, const PageDocument& document) {
    DevicesState& devices = till.devices;
    if (!printSystemAnswers(till)) {
        notSent(till, document, PrintFault::NoAnswer);
        return;
    }
    // A document left without an answer in this run is looked for in its queue; one left by a
    // till that stopped is looked for in the queue its record names, or the cashier settles it.
    if (!unansweredJobWaits(till)) settleInterruptedHandOver(till);
    if (!settleUnansweredJob(till)) {
        printerWaited(till, kPrintSystemKey, false);
        spoolKept(till, document.printer, 0, PrintFault::NoAnswer);
        return;
    }
    // The printer had all of it already: nothing is left to print.
    if (!platform::fileExists(spoolPath(till))) return;
    const auto bytes = readSpool(till);
    if (!bytes || devices.pagePrinter == nullptr) {
        notSent(till, document, PrintFault::Unreachable);
        return;
    }
    const std::optional<std::string> target = destination(till, queue, document);
    if (!target) return;
    // A queue to ask (none: the desktop's default, without a print system to name it).
    const bool asked = !target->empty() && devices.printQueues != nullptr;
    // The desktop's printing answers as printed also a document that a queue turning jobs away
    // did not take: such a queue is not handed the document.
    const std::optional<bool> accepting =
        asked ? devices.printQueues->accepting(*target) : std::optional<bool>(true);
    if (!accepting) {
        printerWaited(till, kPrintSystemKey, false);
        notSent(till, document, PrintFault::NoAnswer);
        return;
    }
    if (!*accepting) {
        notSent(till, document, PrintFault::Refused);
        return;
    }
    // The queue's newest job before this one, so that a job whose answer does not come can be
    // found among those after it.
    std::optional<int> before;
    if (asked) {
        before = newestJob(till, *target);
        if (!before) {
            printerWaited(till, kPrintSystemKey, false);
            notSent(till, document, PrintFault::NoAnswer);
            return;
        }
    }
    // Named by the queue it went to, when the print system chose it.
    PageDocument sent = document;
    if (queue.empty() && !target->empty()) sent.printer = *target;
    handOver(till, *target, before, *bytes, sent);
}

}  // namespace devices
