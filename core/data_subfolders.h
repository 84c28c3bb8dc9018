#pragma once
// The subfolders of the data folder that the program itself writes to: the only ones a name read
// from a file of the shared folder (a journal, a purge file, a plan, a bank setting) may lead into.

#include <array>
#include <string_view>

namespace core {

inline constexpr std::array<std::string_view, 3> kDataSubfolders{"upload", "upload/backup",
                                                                 "download"};

}  // namespace core
