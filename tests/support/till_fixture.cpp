#include "tests/support/till_fixture.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "users/users_state.h"

namespace testing_support {

std::string resourceFolder() {
    const char* folder = std::getenv("NOXWIN_RESOURCES");
    return std::string(folder && *folder ? folder : "resources") + "/";
}

namespace {
constexpr const char* kStateHome = "kotikansio";

void copyMessages(const std::string& programFolder) {
    std::error_code ignored;
    std::filesystem::copy_file(resourceFolder() + "DALMO.MSG", programFolder + "DALMO.MSG",
                               std::filesystem::copy_options::overwrite_existing, ignored);
}
}  // namespace

TestTill::TestTill(const std::string& tillId)
    : folder(std::make_shared<TempFolder>()), clock(std::make_shared<LockWatchingClock>()) {
    // What the till keeps in its user's own state folder stays in the test's folder, never in the
    // home of whoever runs the tests; inside it, so that a power cut of the tree reaches it too.
    ::setenv("XDG_STATE_HOME", (folder->path() + kStateHome).c_str(), 1);
    registry = std::make_unique<platform::Registry>(folder->file("registry-" + tillId + ".ini"));
    till = std::make_unique<core::Till>(*registry, *clock, boxes);
    till->dataFolder = till->workFolder = till->programFolder = folder->path();
    till->storeRecord.tillId = tillId;
    till->app = &app;
    till->launcher = &launcher;
    services.install(till->services);
    // A test till has no receipt printer unless its test sets one: the first login's notice of
    // that is taken as told, so that a test counts only the boxes of what it tests.
    till->users.unsetPrinterTold = true;
    clock->watch(*till);
    copyMessages(till->programFolder);
}

TestTill::TestTill(TestTill& other, const std::string& tillId)
    : folder(other.folder), clock(other.clock) {
    registry = std::make_unique<platform::Registry>(folder->file("registry-" + tillId + ".ini"));
    till = std::make_unique<core::Till>(*registry, *clock, boxes);
    till->dataFolder = till->workFolder = till->programFolder = folder->path();
    till->storeRecord.tillId = tillId;
    till->app = &app;
    till->launcher = &launcher;
    services.install(till->services);
    till->users.unsetPrinterTold = true;
    clock->watch(*till);
}

TestTill::~TestTill() {
    clock->unwatch(*till);
}

}  // namespace testing_support
