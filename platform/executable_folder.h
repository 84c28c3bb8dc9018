#pragma once
// Where the running program's executable lies, which need not be the current directory: files
// shipped beside the executable (the help file) are looked up there.

#include <filesystem>

namespace platform {

// The folder of the running executable; empty when the system cannot tell.
std::filesystem::path executableFolder();
// The running executable itself; empty when the system cannot tell.
std::filesystem::path executableFile();

}  // namespace platform
