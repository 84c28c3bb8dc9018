/*
 * Finds the running program through the kernel's /proc/self/exe link; a failed look-up gives empty
 * paths instead of an exception.
 */
#include "platform/executable_folder.h"

#include <system_error>

namespace platform {

std::filesystem::path executableFile() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return executable;
}

std::filesystem::path executableFolder() {
    return executableFile().parent_path();
}

}  // namespace platform
