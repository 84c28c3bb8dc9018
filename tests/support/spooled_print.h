#pragma once
// The real print program run as the recording launcher was asked to start it, its pages appended
// to a spool file instead of a printer; its exit status.

#include <cstdlib>
#include <string>

#include "tests/support/recording_launcher.h"

namespace testing_support {

inline int printIntoSpool(const std::string& printProgram, const StartedCompanion& started,
                          const std::string& spool) {
    const auto quoted = [](const std::string& text) { return "'" + text + "'"; };
    // The launcher is given the argument in UTF-8 already, as the system passes it on.
    const std::string command = "NOXWIN_PRINT_SPOOL=" + quoted(spool) + " " + quoted(printProgram) +
                                " " + quoted(started.argument);
    return std::system(command.c_str());
}

}  // namespace testing_support
