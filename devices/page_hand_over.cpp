#include "devices/page_hand_over.h"

#include <optional>

#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/printer_health.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "devices/unanswered_job.h"
#include "platform/file.h"

namespace devices {

void printSpoolOnPages(core::Till& till, const std::string& queue, const std::string& printer,
                       const platform::PrinterFont& font) {
    DevicesState& devices = till.devices;
    // A document left without an answer in this run is looked for in its queue; one left by a
    // till that stopped is the cashier's to settle.
    if (!printSystemAnswers(till)) {
        spoolKept(till, printer, 0, PrintFault::NoAnswer);
        return;
    }
    if (!unansweredJobWaits(till)) settleInterruptedHandOver(till);
    if (!settleUnansweredJob(till)) {
        printerWaited(till, kPrintSystemKey, false);
        spoolKept(till, printer, 0, PrintFault::NoAnswer);
        return;
    }
    // The printer had all of it already: nothing is left to print.
    if (!platform::fileExists(spoolPath(till))) return;
    const auto bytes = readSpool(till);
    if (!bytes || devices.pagePrinter == nullptr) {
        spoolKept(till, printer, 0, PrintFault::Unreachable);
        return;
    }
    // The queue's newest job before this one, so that a job whose answer does not come can be
    // found among those after it.
    std::optional<int> before;
    if (!queue.empty() && devices.printQueues != nullptr) {
        before = newestJob(till, queue);
        if (!before) {
            printerWaited(till, kPrintSystemKey, false);
            spoolKept(till, printer, 0, PrintFault::NoAnswer);
            return;
        }
    }
    if (!noteHandOver(till, *bytes)) return;
    switch (devices.pagePrinter->printLines(queue, font, spoolLines(*bytes))) {
        case platform::PagePrint::Printed:
            printerAnswered(till, kPrintSystemKey);
            handOverTaken(till, bytes->size());
            spoolSent(till);
            handOverAnswered(till);
            if (!queue.empty()) tellIfQueuePaused(till, queue);
            return;
        case platform::PagePrint::Failed:
            handOverAnswered(till);
            spoolKept(till, printer, 0, PrintFault::Unreachable);
            return;
        case platform::PagePrint::NoAnswer:
            printerWaited(till, kPrintSystemKey, false);
            // The record stays until the queue tells, or the cashier does.
            if (before) leaveJobUnanswered(till, queue, *before, bytes->size());
            spoolKept(till, printer, 0, PrintFault::NoAnswer);
            return;
    }
}

}  // namespace devices
