#pragma once
// A till on a temporary data folder with a fake clock, headless message boxes, a private
// registry file, its windows on the headless back-end and a launcher that only records what the
// till starts: the starting point of most tests. Two fixtures on one folder are two tills.
//
//     TestTill t;
//     t.driver.whenModal("cfsala", [&] { t.driver.typeText("1234\r"); });
//     app::startProgram(*t, environment);   // t->app is t.app

#include <memory>
#include <string>

#include "core/till.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "tests/support/lock_watching_clock.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/service_hooks.h"
#include "tests/support/temp_folder.h"
#include "ui/application.h"
#include "ui/headless.h"
#include "ui/message_box.h"

namespace testing_support {

// The folder where the build puts the shipped files (DALMO.MSG), with a trailing "/".
std::string resourceFolder();

class TestTill {
  public:
    // A till with its own temporary folder serving as data, work and program folder. The user's
    // state folder ($XDG_STATE_HOME, for the whole test process) becomes the folder "kotikansio"
    // inside it.
    explicit TestTill(const std::string& tillId = "01");
    // A second till on the data folder of `other`, sharing its clock.
    TestTill(TestTill& other, const std::string& tillId);
    ~TestTill();
    TestTill(const TestTill&) = delete;
    TestTill& operator=(const TestTill&) = delete;

    core::Till& operator*() { return *till; }
    core::Till* operator->() { return till.get(); }

    std::shared_ptr<TempFolder> folder;
    std::shared_ptr<LockWatchingClock> clock;
    std::unique_ptr<platform::Registry> registry;
    ui::HeadlessMessageBoxes boxes;
    std::unique_ptr<core::Till> till;
    // The till's windows (till->app), on the fixture's clock and boxes, and the user who drives
    // them.
    ui::HeadlessBackend backend;
    ui::Application app{*clock, boxes, backend};
    ui::HeadlessDriver driver{app, *clock, backend};
    // Starts no program: records the companion programs the till starts (till->launcher).
    RecordingLauncher launcher;
    // The till's services (till->services) until the program start sets the program's own.
    ServiceHooks hooks;
    HookedServices services{hooks};
};

}  // namespace testing_support
