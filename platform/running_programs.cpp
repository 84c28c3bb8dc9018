#include "platform/running_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text.h"

namespace platform {

namespace {

constexpr std::size_t kKernelNameLength = 15;

// The name upper-cased and without an ".EXE" ending: the form two names are compared in.
std::string comparableProgramName(std::string_view name) {
    std::string upper = upperCase(name);
    if (upper.size() > 4 && upper.ends_with(".EXE")) upper.resize(upper.size() - 4);
    return upper;
}

// What /proc/<pid>/<entry> holds, up to its first NUL or line end; "" when it cannot be read.
std::string firstProcField(const std::filesystem::path& process, const char* entry) {
    std::ifstream in(process / entry, std::ios::binary);
    std::string text;
    std::getline(in, text, '\0');
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    return text;
}

bool ownedByThisUser(const std::filesystem::path& process) {
    struct stat status {};
    return ::stat(process.c_str(), &status) == 0 && status.st_uid == ::getuid();
}

bool isProcessFolder(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool programRunning(std::string_view name) {
    const std::string wanted = comparableProgramName(name);
    std::error_code error;
    std::filesystem::directory_iterator processes("/proc", error);
    // A process that ends while the folder is read leaves no entry to step over: the error of
    // the step ends the look.
    for (; !error && processes != std::filesystem::directory_iterator();
         processes.increment(error)) {
        const std::filesystem::directory_entry& entry = *processes;
        if (!isProcessFolder(entry) || !ownedByThisUser(entry.path())) continue;
        // The kernel keeps 15 characters of the name: one that long may be cut, and the first
        // argument, the path the program was started by, tells the whole name.
        std::string command = firstProcField(entry.path(), "comm");
        if (command.size() >= kKernelNameLength) command.clear();
        const std::string first = firstProcField(entry.path(), "cmdline");
        const std::string invoked = std::filesystem::path(first).filename().string();
        if ((!command.empty() && comparableProgramName(command) == wanted) ||
            (!invoked.empty() && comparableProgramName(invoked) == wanted)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
