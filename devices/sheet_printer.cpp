/*
 * Prints the collected print buffer as one sheet: its lines are joined into a single text,
 * appended to a spool kept for sheets, and that spool is then printed on pages.
 */
#include <string>

#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/page_hand_over.h"
#include "devices/print_buffer.h"
#include "devices/printer_backends.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "ui/list_box.h"

namespace devices {
namespace {

constexpr std::size_t kSheetIndent = 30;

}  // namespace

void printBufferOnA4(core::Till& till) {
    ui::ListBox* buffer = printBuffer(till);
    if (buffer == nullptr) return;
    std::string text;
    for (int i = 0; i < buffer->listCount(); ++i) text += buffer->list(i) + kLineEnd;
    // Emptied before the spool is written, so the lines are gone from the buffer even when the
    // write below fails.
    buffer->clear();
    if (text.empty()) return;
    // The sheet goes through a spool of its own; the receipts' spool stays current around it.
    const SpoolInTurn spool(till, kSheetSpool);
    if (const SpoolWrite write = appendToSpool(till, text); !write) {
        tellSpoolNotWritten(till, write.cause);
        return;
    }
    newDocumentInSpool(till);
    printSheetSpool(till);
}

void printSheetSpool(core::Till& till) {
    const std::string& printer = till.devices.currentPrinter;
    // With no current printer the page settings carry the name A4, while the printer argument
    // itself stays empty.
    printSpoolOnPages(till, printer,
                      {printer.empty() ? std::string("A4") : printer,
                       {"Courier New", 10, false},
                       kSheetIndent,
                       UnsentDocument::KeptAsText});
}

}  // namespace devices
