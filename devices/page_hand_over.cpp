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
#include "platform/queued_page_print.h"
#include "platform/utf8_literal.h"

namespace devices {
namespace {

using namespace platform::literals;

const char* noDefaultAdvice() {
    return "Tulostusjärjestelmässä ei ole oletuskirjoitinta. Aseta se, esimerkiksi komennolla "
           "lpoptions -d JONO (lpstat -e luettelee jonot), ja tulosta tiedosto työpöydältä."_utf8;
}

const char* noPrintSystemAdvice() {
    return "Tulostusjärjestelmä (CUPS) ei ole käynnissä. Käynnistä se, esimerkiksi komennolla "
           "systemctl start cups, ja tulosta tiedosto työpöydältä."_utf8;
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
    const auto bytes = spoolToHandOver(till);
    if (!bytes) return;
    // Kept as the sheet would have come out, its margin too, so that it prints from the desktop
    // the same.
    std::string text;
    for (const std::string& line : pageLines(*bytes, document.indent)) text += line + kLineEnd;
    const char* advice = fault == PrintFault::NoDefaultQueue  ? noDefaultAdvice()
                         : fault == PrintFault::NoPrintSystem ? noPrintSystemAdvice()
                                                              : platform::keptPrintoutAdvice();
    // A sheet that could not even be kept waits in its spool for the next one.
    if (!keepUnprintedDocument(till, text, advice).empty()) spoolSent(till);
}

// The spool's `bytes` handed to the printing program for `queue` (empty: the print system's
// default queue, by its name when there is a print system to ask).
void handOver(core::Till& till, const std::string& queue, const std::string& bytes,
              const PageDocument& document) {
    DevicesState& devices = till.devices;
    using Outcome = platform::QueuedPagePrint::Outcome;
    const auto note = [&](const std::string& target, const std::optional<int>& before) {
        std::optional<QueuedHandOver> queued;
        if (before) queued = QueuedHandOver{target, *before};
        return noteHandOver(till, bytes, queued);
    };
    const platform::QueuedPagePrint sent =
        platform::printPagesOnQueue(*devices.pagePrinter, devices.printQueues, queue, document.font,
                                    pageLines(bytes, document.indent), note);
    // Named by the queue it went to, when the print system chose it.
    PageDocument named = document;
    if (queue.empty() && !sent.queue.empty()) named.printer = sent.queue;
    switch (sent.outcome) {
        case Outcome::Silent:
            printerWaited(till, kPrintSystemKey, false);
            notSent(till, document, PrintFault::NoAnswer);
            return;
        case Outcome::NoDefaultQueue:
            notSent(till, document, PrintFault::NoDefaultQueue);
            return;
        case Outcome::NoPrintSystem:
            notSent(till, document, PrintFault::NoPrintSystem);
            return;
        case Outcome::Refused:
            notSent(till, document, PrintFault::Refused);
            return;
        case Outcome::NotNoted:
            return;
        case Outcome::Printed:
            printerAnswered(till, kPrintSystemKey);
            handOverTaken(till, bytes.size());
            spoolSent(till);
            handOverAnswered(till);
            if (!sent.queue.empty()) tellIfQueuePaused(till, sent.queue);
            return;
        case Outcome::Failed:
            handOverAnswered(till);
            notSent(till, named, PrintFault::Unreachable);
            return;
        case Outcome::Unanswered:
            printerWaited(till, kPrintSystemKey, false);
            // The record stays until the queue tells, or the cashier does.
            if (!sent.lastKnownJob) {
                spoolKept(till, named.printer, 0, PrintFault::NoAnswer);
                return;
            }
            leaveJobUnanswered(till, sent.queue, *sent.lastKnownJob, bytes.size());
            spoolKept(till, named.printer, 0, PrintFault::AnswerLate);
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
    if (!unansweredJobWaits(till) && !settleInterruptedHandOver(till)) return;
    // A print system that ran out its limit while the queue was looked in is not waited for again.
    if (printerCheckMs(till, kPrintSystemKey) > 0 || !settleUnansweredJob(till)) {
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
    handOver(till, queue, *bytes, document);
}

}  // namespace devices
