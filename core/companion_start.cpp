/*
 * Turns a program name into a file and hands it to the till's launcher. Starting and asking
 * whether it still runs both go through companionFile, so the launcher is given the path by the
 * same lookup each time.
 */
#include "core/companion_start.h"

#include <stdexcept>

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

std::string findCompanion(const Till& till, const std::string& program) {
    const bool hasFolder = program.find_first_of("/\\") != std::string::npos;
    const std::string path = hasFolder ? program : till.programFolder + program;
    // The name as given wins over the one with ".exe" added.
    for (const std::string& candidate : {path, path + ".exe"}) {
        const std::string found = platform::resolvePath(candidate);
        // A folder that bears the program's name is passed over.
        if (platform::fileExists(found) && !platform::folderExists(found)) return found;
    }
    return {};
}

namespace {

// The file a program name starts: the one found beside the program, else the name as given for
// the search path.
std::string companionFile(const Till& till, const std::string& program) {
    std::string file = findCompanion(till, program);
    return file.empty() ? program : file;
}

}  // namespace

bool companionRunning(const Till& till, const std::string& program) {
    // Without a launcher the answer is false, where tryStartCompanion throws.
    return till.launcher != nullptr &&
           till.launcher->companionRunning(platform::nativePath(companionFile(till, program)));
}

bool tryStartCompanion(Till& till, const std::string& program, const std::string& argument,
                       platform::WindowStyle style) {
    if (till.launcher == nullptr) throw std::logic_error("the till cannot start programs");
    // Not beside the program: the search path may have it.
    const std::string file = companionFile(till, program);
    // The argument goes over in UTF-8, while the till's own texts are in another encoding.
    return till.launcher->startCompanion(platform::nativePath(file), platform::toUtf8(argument),
                                         style);
}

bool startCompanion(Till& till, const std::string& program, const std::string& argument,
                    platform::WindowStyle style) {
    // Only a failed start leads to the message; the std::logic_error for a missing launcher passes
    // through to the caller.
    if (tryStartCompanion(till, program, argument, style)) return true;
    till.boxes.show("Ohjelmaa "_w + platform::trim(program) +
                        " ei voitu käynnistää. Tarkista, että ohjelma on asennettu."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    return false;
}

}  // namespace core
