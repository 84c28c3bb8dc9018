#pragma once
// A till on a temporary data folder with a fake clock, headless message boxes and a private
// registry file: the starting point of most tests. Two fixtures on one folder are two tills.

#include <memory>
#include <string>

#include "core/till.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "tests/support/temp_folder.h"
#include "ui/message_box.h"

namespace testing_support {

// The folder where the build puts the shipped files (DALMO.MSG), with a trailing "/".
std::string resourceFolder();

class TestTill {
  public:
    // A till with its own temporary folder serving as data, work and program folder.
    explicit TestTill(const std::string& tillId = "01");
    // A second till on the data folder of `other`, sharing its clock.
    TestTill(TestTill& other, const std::string& tillId);

    core::Till& operator*() { return *till; }
    core::Till* operator->() { return till.get(); }

    std::shared_ptr<TempFolder> folder;
    std::shared_ptr<platform::FakeClock> clock;
    std::unique_ptr<platform::Registry> registry;
    ui::HeadlessMessageBoxes boxes;
    std::unique_ptr<core::Till> till;
};

}  // namespace testing_support
