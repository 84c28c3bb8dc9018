#include <vector>

#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/printer_backends.h"
#include "devices/spool_file.h"
#include "platform/text.h"

namespace devices {
namespace {

constexpr const char* kJobTitle = "NoxWin";

std::string currentPrinterName(core::Till& till) {
    if (!till.devices.currentPrinter.empty()) return till.devices.currentPrinter;
    return till.devices.printQueues->defaultQueue();
}

// Looks for the receipt printer unless a search of this back-end found it already: the first
// queue whose name contains "Kirjoitin". The installed queues; empty when there are none.
std::vector<std::string> findReceiptPrinter(core::Till& till, PrinterSearch& search) {
    std::vector<std::string> queues = till.devices.printQueues->installed();
    if (queues.empty() || search.found) return queues;
    const std::string wanted = deviceSetting(till, "Kirjoitin", currentPrinterName(till));
    for (std::size_t i = 0; i < queues.size(); ++i) {
        if (queues[i].find(wanted) != std::string::npos) {
            search = {true, static_cast<int32_t>(i)};
            break;
        }
    }
    return queues;
}

const std::string* queueAt(const std::vector<std::string>& queues, int32_t position) {
    if (position < 0 || static_cast<std::size_t>(position) >= queues.size()) return nullptr;
    return &queues[static_cast<std::size_t>(position)];
}

bool installed(const std::vector<std::string>& queues, const std::string& name) {
    for (const std::string& queue : queues)
        if (queue == name) return true;
    return false;
}

// The spool's text lines, as ended by CR LF (a lone CR or LF ends a line too).
std::vector<std::string> spoolLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line.push_back(c);
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

void printSpoolRaw(core::Till& till) {
    if (till.devices.printQueues == nullptr) return;
    PrinterSearch& search = till.devices.rawPrinter;
    const std::vector<std::string> queues = findReceiptPrinter(till, search);
    if (queues.empty()) return;
    if (search.found) {
        if (const std::string* found = queueAt(queues, search.position))
            till.devices.currentPrinter = *found;
    }
    const std::string printer = currentPrinterName(till);
    if (printer.empty() || !installed(queues, printer)) return;
    // The spool goes only once the print system has taken the whole job; otherwise it waits
    // for the next print.
    if (till.devices.printQueues->submitRaw(printer, spoolPath(till), kJobTitle)) deleteSpool(till);
}

void printSpoolWindows(core::Till& till) {
    if (till.devices.printQueues == nullptr) return;
    PrinterSearch& search = till.devices.driverPrinter;
    const std::vector<std::string> queues = findReceiptPrinter(till, search);
    const std::string* printer = queueAt(queues, search.position);
    if (printer == nullptr) return;
    till.devices.currentPrinter = *printer;
    if (till.devices.pagePrinter == nullptr) return;
    const platform::PrinterFont font{
        deviceSetting(till, "Fonttinimi", "Courier New"),
        platform::leadingDecimal(deviceSetting(till, "Fonttikoko", "10")),
        platform::upperCase(deviceSetting(till, "Bold", "True")) == "TRUE"};
    const auto bytes = readSpool(till);
    if (!bytes) return;
    if (till.devices.pagePrinter->printLines(*printer, font, spoolLines(*bytes))) deleteSpool(till);
}

}  // namespace devices
