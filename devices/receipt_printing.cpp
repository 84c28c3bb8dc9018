#include "devices/receipt_printing.h"

#include <array>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/record_files.h"
#include "core/settings_pages.h"
#include "core/till.h"
#include "core/wait_window.h"
#include "core/window_views.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/owed_receipt.h"
#include "devices/print_buffer.h"
#include "devices/print_list_copy.h"
#include "devices/printer_backends.h"
#include "devices/rest_time.h"
#include "devices/sale_receipt_view.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "platform/code_pages.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace devices {
namespace {

using namespace platform::literals;

// A receipt sooner than this after the last one may still hang in a printer without a cutter.
constexpr int kTearOffSeconds = 5;
// The settings give whole numbers that a classic Integer holds.
constexpr int kMostLines = 32767;

void showWaitPicture(core::Till& till, bool visible) {
    if (auto* window = core::existingWindow<core::WaitWindow>(till))
        window->Image1.setVisible(visible);
}

// The cashier tears the last receipt off before the next one pushes it into the printer.
void askForTearOff(core::Till& till) {
    if (SaleReceiptView* sale = saleReceiptView(till, false))
        sale->paidField().setBackColor(ui::kWhite);
    showWaitPicture(till, false);
    showPrinterBusy(till, false);
    core::showMessage(till, core::Message::tearOffReceipt);
    showWaitPicture(till, true);
}

struct SpoolLayout {
    std::string startCodes;
    int blankLinesBefore = 0;
    int blankLinesAfter = 0;
    int margin = 0;
    std::string cutterCodes;
    bool dosCodePage = false;
};

SpoolLayout readLayout(const core::Till& till, const std::vector<std::string>& lines) {
    SpoolLayout layout;
    layout.blankLinesBefore = wholeSetting(till, "Alkurivit", "0", kMostLines);
    layout.blankLinesAfter = wholeSetting(till, "Loppurivit", "0", kMostLines);
    layout.margin = wholeSetting(till, "Sarkain", "0", kMostLines);
    // A 40-column line (a card slip's) would not fit behind the whole margin.
    if (platform::trim(lines.back()).size() == 40) layout.margin = std::max(layout.margin - 2, 0);
    layout.cutterCodes = codeListBytes(deviceSetting(till, "Leikkuri"), 2);
    layout.dosCodePage = receiptPrinterTakesDos(till);
    layout.startCodes = codeListBytes(deviceSetting(till, "Init"));
    return layout;
}

std::string spoolText(const SpoolLayout& layout, const std::vector<std::string>& lines) {
    std::string text = layout.startCodes;
    for (int i = 0; i < layout.blankLinesBefore; ++i) text += kLineEnd;
    const std::string margin(static_cast<std::size_t>(layout.margin), ' ');
    for (const std::string& line : lines)
        text += margin + (layout.dosCodePage ? platform::ansiToDos(line) : line) + kLineEnd;
    for (int i = 0; i < layout.blankLinesAfter; ++i) text += kLineEnd;
    return text + layout.cutterCodes;
}

}  // namespace

// The coded documents and the boxes of the receipt settings page that let them print.
bool documentAllowed(const core::Till& till, const std::string& code) {
    using core::DocumentBox;
    static const std::array<std::pair<std::string, DocumentBox>, 4> kGated = {{
        {document_code::kTillTransactions, DocumentBox::TillTransactions},
        {document_code::kPurchasePostings, DocumentBox::PurchasePostings},
        {document_code::kInventoryTransactions, DocumentBox::InventoryTransactions},
        {document_code::kUserLogSlips, DocumentBox::UserLogSlips},
    }};
    for (const auto& [gated, box] : kGated) {
        if (code != gated) continue;
        const core::SettingsView* settings = core::settingsView(till);
        return settings != nullptr && settings->printsDocument(box);
    }
    return true;
}

void printSpoolOnPort(core::Till& till, const std::string& field) {
    const std::string& spool = till.devices.currentSpoolFile;
    if (spool == kRawSpool) {
        printSpoolRaw(till);
    } else if (spool == kSerialSpool) {
        printSpoolSerial(till, field);
    } else if (spool == kIngSpool) {
        printSpoolIng(till, field);
    } else if (spool == kDriverSpool) {
        printSpoolWindows(till);
    } else {
        printSpoolOnLinePrinter(till, field);
    }
}

std::string receiptSpoolName(const std::string& portField, const std::string& previousSpool) {
    const std::string type = portField.substr(0, 3);
    if (type == "COM") return kSerialSpool;
    if (type == "RAW") return kRawSpool;
    if (type == "WIN") return kDriverSpool;
    if (type == "ING") return kIngSpool;
    return previousSpool == kFirstLineSpool ? kSecondLineSpool : kFirstLineSpool;
}

bool receiptPrinterSet(const core::Till& till) {
    const std::string port = platform::trimRight(portField(deviceSetting(till, "Portti")));
    return !port.empty() && port != "A4";
}

std::string spoolBytesOf(const core::Till& till, const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    return spoolText(readLayout(till, lines), lines);
}

bool printReceiptBuffer(core::Till& till, const std::string& documentCode,
                        const std::function<void()>& spooled) {
    if (!receiptPrinterSet(till)) return true;
    const std::string field = portField(deviceSetting(till, "Portti"));
    DevicesState& devices = till.devices;
    devices.currentSpoolFile = receiptSpoolName(field, devices.currentSpoolFile);
    const int restTime = restSeconds(till, "Viive", "2");
    if (!documentAllowed(till, documentCode)) return true;
    const ui::ListBox* buffer = printBuffer(till);
    if (buffer == nullptr || buffer->listCount() == 0) return true;
    const std::vector<std::string> lines = listLines(buffer, false);
    const SpoolLayout layout = readLayout(till, lines);

    core::manageDataFiles(till, 0);
    if (layout.cutterCodes.empty() &&
        secondsField(devices.lastReceiptTime, till.clock.now()) < kTearOffSeconds) {
        askForTearOff(till);
    }
    // A receipt owed since a stop that waits at the end of this spool goes out ahead of this
    // document: it is owed no more.
    settleOwedReceiptWaitingInSpool(till);
    if (const SpoolWrite write = appendToSpool(till, spoolText(layout, lines)); !write) {
        tellSpoolNotWritten(till, write.cause);
        core::reopenWriteSet(till);
        return false;
    }
    // What the spool now holds is owed no more only once it lasts: a mark that went first would
    // leave a power cut with neither the mark nor the document.
    if (spooled) {
        if (const SpoolWrite lasting = makeSpoolLasting(till); lasting) {
            spooled();
        } else {
            tellSpoolNotLasting(till, lasting.cause);
        }
    }
    newDocumentInSpool(till);
    showPrinterBusy(till, true);
    waitWhileSecondsBelow(till, devices.lastPrintTime, restTime);
    devices.lastPrintTime = till.clock.now();
    devices.lastReceiptTime = devices.lastPrintTime;

    printSpoolOnPort(till, field);
    core::reopenWriteSet(till);
    showPrinterBusy(till, false);
    return true;
}

}  // namespace devices
