#pragma once
// A file replaced whole: its new bytes go under a work name (the name with "~") that then takes
// the file's name, so a full disk, a cut or a kill leaves the file as it was or as it is now, and
// never a part of it. With `flushed`, the bytes and then the folder's new name are on the disk
// before it returns. What stands at the work name that is no plain file of its own is moved aside
// first (platform/work_name.h), for the caller to tell.

#include <optional>
#include <string>
#include <string_view>

#include "platform/work_name.h"

namespace platform {

struct WholeFileReplace {
    bool written = false;
    // The system's error in words (platform/system_error_text.h) when not written.
    std::string cause;
    // What stood at the work name and went aside, written or not.
    std::optional<WorkNameCleared> cleared;
};

// The work name the new bytes of `path` are written under.
std::string wholeFileWorkName(const std::string& path);

// Not written, the work name removed, when the bytes could not be written or renamed.
WholeFileReplace replaceFileWhole(const std::string& path, std::string_view bytes, bool flushed);

}  // namespace platform
