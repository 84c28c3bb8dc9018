#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/page_hand_over.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/printer_health.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "devices/unanswered_job.h"
#include "platform/file.h"
#include "platform/text.h"

namespace devices {
namespace {

constexpr const char* kJobTitle = "NoxWin";

std::string currentPrinterName(core::Till& till) {
    if (!till.devices.currentPrinter.empty()) return till.devices.currentPrinter;
    return till.devices.printQueues->defaultQueue().value_or("");
}

// The print system as the cashier is told of it when no queue is named.
constexpr const char* kPrintSystem = "RAW";

// Looks for the receipt printer unless a search of this back-end found it already: the first
// queue whose name contains "Kirjoitin". The installed queues, empty when there are none; nullopt
// when the print system does not answer.
std::optional<std::vector<std::string>> findReceiptPrinter(core::Till& till,
                                                           PrinterSearch& search) {
    std::optional<std::vector<std::string>> found = till.devices.printQueues->installed();
    if (!found || found->empty() || search.found) return found;
    const std::vector<std::string>& queues = *found;
    const std::string wanted = deviceSetting(till, "Kirjoitin", currentPrinterName(till));
    for (std::size_t i = 0; i < queues.size(); ++i) {
        if (queues[i].find(wanted) != std::string::npos) {
            search = {true, static_cast<int32_t>(i)};
            break;
        }
    }
    return found;
}

const std::string* queueAt(const std::vector<std::string>& queues, int32_t position) {
    if (position < 0 || static_cast<std::size_t>(position) >= queues.size()) return nullptr;
    return &queues[static_cast<std::size_t>(position)];
}

// Why the receipt printer's queue is not there: no print system running, no queue at all, or the
// one named is not installed.
PrintFault missingQueue(core::Till& till, const std::vector<std::string>& queues) {
    if (!queues.empty()) return PrintFault::Unreachable;
    return till.devices.printQueues->running() ? PrintFault::NoQueue : PrintFault::NoPrintSystem;
}

bool installed(const std::vector<std::string>& queues, const std::string& name) {
    for (const std::string& queue : queues)
        if (queue == name) return true;
    return false;
}

// The number of the queue's newest job, asked once before the first job of the run, so that a
// job whose answer does not come can be told from those before it.
bool lastJobKnown(core::Till& till, const std::string& queue) {
    DevicesState& devices = till.devices;
    if (devices.lastRawJob) return true;
    devices.lastRawJob = newestJob(till, queue);
    return devices.lastRawJob.has_value();
}

// The printer the spool goes to, installed and with no job of its own left unknown; nothing,
// the spool kept and the fault told, when there is none.
std::optional<std::string> answeringPrinter(core::Till& till) {
    DevicesState& devices = till.devices;
    const std::string wanted = deviceSetting(till, "Kirjoitin", devices.currentPrinter);
    if (devices.printQueues == nullptr) {
        spoolKept(till, wanted.empty() ? kPrintSystem : wanted, 0, PrintFault::Unreachable);
        return std::nullopt;
    }
    if (!printSystemAnswers(till)) {
        spoolKept(till, wanted.empty() ? kPrintSystem : wanted, 0, PrintFault::NoAnswer);
        return std::nullopt;
    }
    // A job left without an answer in this run is looked for in its queue below; one left by a
    // till that stopped is the cashier's to settle.
    if (!unansweredJobWaits(till) && !settleInterruptedHandOver(till)) return std::nullopt;
    // A print system that ran out its limit while the queue was looked in is not waited for again.
    const auto queues = printerCheckMs(till, kPrintSystemKey) > 0
                            ? std::nullopt
                            : findReceiptPrinter(till, devices.rawPrinter);
    if (!queues) {
        printerWaited(till, kPrintSystemKey, false);
        spoolKept(till, wanted.empty() ? kPrintSystem : wanted, 0, PrintFault::NoAnswer);
        return std::nullopt;
    }
    if (devices.rawPrinter.found) {
        if (const std::string* found = queueAt(*queues, devices.rawPrinter.position))
            devices.currentPrinter = *found;
    }
    const std::string printer = currentPrinterName(till);
    if (printer.empty() || !installed(*queues, printer)) {
        spoolKept(till, printer.empty() ? wanted : printer, 0, missingQueue(till, *queues));
        return std::nullopt;
    }
    if (!settleUnansweredJob(till) || !lastJobKnown(till, printer)) {
        printerWaited(till, kPrintSystemKey, false);
        spoolKept(till, printer, 0, PrintFault::NoAnswer);
        return std::nullopt;
    }
    return printer;
}

// The spool of `length` bytes handed to `printer`. It goes only once the print system has taken
// the whole job; otherwise it waits for the next print. A job without an answer keeps its record
// until the queue tells.
void submitSpool(core::Till& till, const std::string& printer, std::size_t length) {
    DevicesState& devices = till.devices;
    const platform::RawSubmission job =
        devices.printQueues->submitRaw(printer, spoolPath(till), kJobTitle);
    switch (job.outcome) {
        case platform::RawSubmission::Outcome::Taken:
            printerAnswered(till, kPrintSystemKey);
            if (job.job > 0) devices.lastRawJob = job.job;
            handOverTaken(till, length);
            spoolSent(till);
            handOverAnswered(till);
            tellIfQueuePaused(till, printer);
            return;
        case platform::RawSubmission::Outcome::Refused:
            printerAnswered(till, kPrintSystemKey);
            handOverAnswered(till);
            spoolKept(till, printer, 0, PrintFault::Refused);
            return;
        case platform::RawSubmission::Outcome::NoAnswer:
            printerWaited(till, kPrintSystemKey, false);
            leaveJobUnanswered(till, printer, devices.lastRawJob.value_or(0), length);
            spoolKept(till, printer, 0, PrintFault::AnswerLate);
            return;
    }
}

}  // namespace

void printSpoolRaw(core::Till& till) {
    const std::optional<std::string> printer = answeringPrinter(till);
    if (!printer) return;
    const auto handed = spoolToHandOver(till);
    if (!handed) return;
    const auto length = static_cast<std::size_t>(handed->size());
    const QueuedHandOver queued{*printer, till.devices.lastRawJob.value_or(0)};
    if (!noteHandOver(till, *handed, queued)) return;
    submitSpool(till, *printer, length);
}

void printSpoolWindows(core::Till& till) {
    DevicesState& devices = till.devices;
    // Whatever fails below, the receipt waits in its spool and the cashier is told.
    const std::string wanted = deviceSetting(till, "Kirjoitin", devices.currentPrinter);
    const std::string named = wanted.empty() ? std::string("WIN") : wanted;
    if (devices.printQueues == nullptr || devices.pagePrinter == nullptr) {
        spoolKept(till, named, 0, PrintFault::Unreachable);
        return;
    }
    if (!printSystemAnswers(till)) {
        spoolKept(till, named, 0, PrintFault::NoAnswer);
        return;
    }
    PrinterSearch& search = devices.driverPrinter;
    const auto queues = findReceiptPrinter(till, search);
    if (!queues) {
        printerWaited(till, kPrintSystemKey, false);
        spoolKept(till, named, 0, PrintFault::NoAnswer);
        return;
    }
    const std::string* printer = queueAt(*queues, search.position);
    if (printer == nullptr) {
        spoolKept(till, named, 0, missingQueue(till, *queues));
        return;
    }
    devices.currentPrinter = *printer;
    const platform::PrinterFont font{
        deviceSetting(till, "Fonttinimi", "Courier New"),
        platform::leadingDecimal(deviceSetting(till, "Fonttikoko", "10")),
        platform::upperCase(deviceSetting(till, "Bold", "True")) == "TRUE"};
    printSpoolOnPages(till, *printer, {*printer, font});
}

}  // namespace devices
