#pragma once
// The start of the program: one copy per user, the help file, the installation options and the
// run's start values, then the login window until the first login, and the menu in the main
// window. It lives here, above the subsystems, because it brings together windows of several of
// them (the login window of the users, the main and menu windows of the core). The orderly end,
// exitProgram, is in core/program_end.h, where the core's own windows can reach it.

#include <filesystem>

#include "platform/process_launcher.h"

namespace core {
struct Till;
}  // namespace core

namespace app {

// What the start takes from the machine beside the till.
struct ProgramEnvironment {
    // The current directory at start, which becomes the program folder.
    std::filesystem::path currentFolder;
    // Where the executable lies: the help file dalmo.chm is looked for there.
    std::filesystem::path executableFolder;
    // The lock file that keeps a second copy from running.
    std::filesystem::path instanceLockFile;
    // Opens the help file when F1 is pressed and starts the companion programs.
    platform::ProcessLauncher& launcher;
    // The decimal sign of the desktop's regional settings (Till::systemDecimalSeparator).
    char decimalSeparator = ',';
};

// This process's environment: its current directory, its executable's folder, the user's
// instance lock (platform::InstanceLock::defaultPath()) and the decimal sign of its locale
// (platform::localeDecimalSeparator()).
ProgramEnvironment processEnvironment(platform::ProcessLauncher& launcher);

// Runs the start and returns once the first login has succeeded and the menu window stands in
// the main window (the start sets the till's services, Till::services, to the program's own,
// checking that every one is set, and gives it the environment's launcher for companion
// programs); the event loop of the window system then takes over. The till must have its windows
// (Till::app; std::logic_error otherwise). Ends the program by throwing core::ProgramExit(0) at
// once, showing nothing, when another copy of the program runs, and when the user closes the login
// window instead of logging in.
void startProgram(core::Till& till, const ProgramEnvironment& environment);

}  // namespace app
