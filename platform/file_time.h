#pragma once
// When a file was last written, as a day number in local time, as listings of stored documents
// show it.

#include <optional>
#include <string>

namespace platform {

// Nothing when the file does not exist or cannot be examined.
std::optional<double> fileModified(const std::string& path);

}  // namespace platform
