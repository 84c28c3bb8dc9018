#pragma once
// A till with the printing services of tests/support/recording_printers.h, settings of section
// "Kuitit" and device files of section "Laitteet" set in its registry, and its print buffer
// vbmenu.L(5) filled by the test.

#include <string>
#include <vector>

#include "core/menu_window.h"
#include "devices/devices_state.h"
#include "platform/file.h"
#include "platform/ing_printer.h"
#include "tests/support/recording_printers.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

struct DeviceTill {
    DeviceTill() {
        t->devices.printQueues = &queues;
        t->devices.pagePrinter = &pages;
        t->devices.ingPrinterMaker = &ingPrinters;
    }

    core::Till& operator*() { return *t; }
    core::Till* operator->() { return t.till.get(); }

    void set(const std::string& key, const std::string& value) {
        t->registry.set("Kuitit", key, value);
    }
    // The device file behind a port name ("COM1", "LPT1").
    void device(const std::string& port, const std::string& path) {
        t->registry.set("Laitteet", port, path);
    }
    void fillBuffer(const std::vector<std::string>& lines) {
        ui::ListBox& buffer = core::menuWindow(*t).L[5];
        buffer.clear();
        for (const std::string& line : lines) buffer.addItem(line);
    }
    std::string file(const std::string& name) const { return t.till->programFolder + name; }
    std::string spool(const std::string& name) const { return readBytes(file(name)); }
    bool exists(const std::string& name) const { return platform::fileExists(file(name)); }

    TestTill t;
    FakePrintQueues queues;
    RecordingPagePrinter pages;
    // The program's own maker, which makes no ING printer object on this platform.
    platform::MachineIngPrinters ingPrinters;
};

}  // namespace testing_support
