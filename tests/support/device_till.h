#pragma once
// A till with the printing services of tests/support/recording_printers.h, settings of section
// "Kuitit" and device files of section "Laitteet" set in its registry, and its print buffer
// vbmenu.L(5) filled by the test.

#include <string>

#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
#include "platform/ing_printer.h"
#include "tests/support/killed_print.h"
#include "tests/support/receipt_settings_till.h"
#include "tests/support/recording_printers.h"
#include "tests/support/test_times.h"

namespace testing_support {

struct DeviceTill : ReceiptSettingsTill {
    DeviceTill() {
        t->devices.printQueues = &queues;
        t->devices.pagePrinter = &pages;
        t->devices.ingPrinterMaker = &ingPrinters;
    }

    // A receipt of one line, the one before torn off long ago (no tear-off question).
    void printReceiptLine(const std::string& line) {
        t->devices.lastReceiptTime = t.clock->now() - 10 * kSecond;
        fillBuffer({line});
        devices::printReceiptBuffer(*t, "");
    }

    // The print runs in a child process that is killed once `stopped`
    // (tests/support/killed_print.h); the child takes the data files over.
    void killDuringPrint(const std::function<void()>& print, const std::function<bool()>& stopped) {
        t->files.closeAll();
        killWhen(print, stopped);
    }

    FakePrintQueues queues;
    RecordingPagePrinter pages;
    // The program's own maker, which makes no ING printer object on this platform.
    platform::MachineIngPrinters ingPrinters;
};

}  // namespace testing_support
