#pragma once
// A till with settings of section "Kuitit" and device files of section "Laitteet" set in its
// registry, and its print buffer vbmenu.L(5) filled by the test: what a test of a folder below the
// devices needs of DeviceTill (tests/support/device_till.h), without the devices' printing.

#include <string>
#include <vector>

#include "core/menu_window.h"
#include "platform/file.h"
#include "tests/support/handover_record_file.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

struct ReceiptSettingsTill {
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
    // Whether the hand-over of `spool` is recorded (tests/support/handover_record_file.h).
    bool recorded(const std::string& spool) const {
        return platform::fileExists(handOverRecordFile(*t.till, spool));
    }

    TestTill t;
};

}  // namespace testing_support
