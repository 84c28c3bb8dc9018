#pragma once
// Companion programs of the installation (transfer, terminal, e-invoice and goods programs),
// started beside the till without waiting for them.

#include <string>

#include "platform/process_launcher.h"

namespace core {

struct Till;

// Starts `program` with `argument` (handed over whole as one argument; empty: none) in the given
// window style, through Till::launcher. A program named without a folder is looked for in the
// program folder and otherwise in the search path; one named with a folder in that folder. The
// name is found without regard to case, also when the file on disk carries an ".exe" that the
// name leaves out. A program that cannot be started is named in a message; false then.
// std::logic_error for a till that cannot start programs (no launcher).
bool startCompanion(Till& till, const std::string& program, const std::string& argument,
                    platform::WindowStyle style);

// startCompanion without the message: for the optional programs whose absence the user is not
// told of. false when the program could not be started.
bool tryStartCompanion(Till& till, const std::string& program, const std::string& argument,
                       platform::WindowStyle style);

// Whether the companion that startCompanion started as `program` (named the same way) is still
// running; false for a till that cannot start programs.
bool companionRunning(const Till& till, const std::string& program);

// The file of a program as startCompanion looks it up (folder + name as on disk); empty when no
// such file exists in that folder.
std::string findCompanion(const Till& till, const std::string& program);

}  // namespace core
