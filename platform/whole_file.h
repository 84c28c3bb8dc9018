#pragma once
// A file replaced whole: its new bytes go under a work name (the name with "~") that then takes
// the file's name, so a full disk, a cut or a kill leaves the file as it was or as it is now, and
// never a part of it. With `flushed`, the bytes and then the folder's new name are on the disk
// before it returns.

#include <string>
#include <string_view>

namespace platform {

// false, the work name removed, when the bytes could not be written or renamed; `cause`, when
// given, then holds the system's error in words (platform/system_error_text.h).
bool replaceFileWhole(const std::string& path, std::string_view bytes, bool flushed,
                      std::string* cause = nullptr);

}  // namespace platform
