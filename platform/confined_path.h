#pragma once
// Names read from a file that anyone who can write to the shared folder could have left there:
// such a name may only lead to a file of the folder itself or of a subfolder the program uses,
// never out of it, whatever the name holds.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// folder + name when the name stays inside `folder` (which ends with "/"): a plain name, or a
// plain name under one of `subfolders` (compared without regard to case); never an absolute
// name, an empty, "." or ".." part, nor a part that is a symbolic link on the disk (looked up
// without regard to case, as the files are opened). nullopt for anything else.
std::optional<std::string> confinedPath(const std::string& folder, std::string_view name,
                                        std::span<const std::string_view> subfolders);

}  // namespace platform
