#pragma once
// A till with the printing services of tests/support/recording_printers.h, settings of section
// "Kuitit" and device files of section "Laitteet" set in its registry, and its print buffer
// vbmenu.L(5) filled by the test.

#include "devices/devices_state.h"
#include "platform/ing_printer.h"
#include "tests/support/receipt_settings_till.h"
#include "tests/support/recording_printers.h"

namespace testing_support {

struct DeviceTill : ReceiptSettingsTill {
    DeviceTill() {
        t->devices.printQueues = &queues;
        t->devices.pagePrinter = &pages;
        t->devices.ingPrinterMaker = &ingPrinters;
    }

    FakePrintQueues queues;
    RecordingPagePrinter pages;
    // The program's own maker, which makes no ING printer object on this platform.
    platform::MachineIngPrinters ingPrinters;
};

}  // namespace testing_support
