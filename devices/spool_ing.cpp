#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/page_hand_over.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;

// The printer's 42-column mode on a sheet of the desktop's printing.
const platform::PrinterFont kColumnModeFont{"Courier New", 10, false};

// Without a printer object of its own the machine prints the text through the desktop's printing,
// on the application's current printer, which either takes the whole document or none of it.
void printOnDesktop(core::Till& till, const std::string& printer) {
    printSpoolOnPages(till, till.devices.currentPrinter, {printer, kColumnModeFont});
}

// The object prints the text in one call that cannot say how much reached the paper: the call is
// recorded as a hand-over, so that a till killed during it asks before the text prints again.
void printThroughObject(core::Till& till, platform::IngPrinter& object,
                        const std::string& portField, const std::string& text) {
    const std::string printer = platform::trim(portField);
    if (!object.openPort(platform::mid(portField, 4, 1))) {
        spoolKept(till, printer, 0, PrintFault::Unreachable);
        return;
    }
    const bool ready = object.printerCommand("SET PRINT FONT 42 COLUMN MODE");
    if (ready && !noteHandOver(till, text)) {
        object.close();
        return;
    }
    const bool printed = ready && object.printText(text);
    const bool closed = object.close();
    if (printed && closed) {
        handOverTaken(till, text.size());
        spoolSent(till);
    } else if (ready) {
        // The object cannot say how much of the text reached the paper: the cashier, who sees
        // it, decides whether the receipt prints again (with the next print) or is given up.
        const int answer =
            till.boxes.show("Kirjoitin "_w + printer + " ei kertonut, tulostuiko kuitti.\r\n\r\n" +
                                "Tulostetaanko kuitti uudelleen?",
                            ui::kYesNo + ui::kIconQuestion, " Tulostusvirhe ");
        if (answer != ui::kAnswerYes) spoolSent(till);
    } else {
        spoolKept(till, printer, 0, PrintFault::Unreachable);
    }
    if (ready) handOverAnswered(till);
}

}  // namespace

void printSpoolIng(core::Till& till, const std::string& portField) {
    platform::IngPrinterMaker* const maker = till.devices.ingPrinterMaker;
    const std::unique_ptr<platform::IngPrinter> object = maker == nullptr ? nullptr : maker->make();
    if (object == nullptr) {
        printOnDesktop(till, platform::trim(portField));
        return;
    }
    if (!settleInterruptedHandOver(till)) return;
    const auto text = spoolToHandOver(till);
    if (!text) return;
    printThroughObject(till, *object, portField, *text);
}

}  // namespace devices
