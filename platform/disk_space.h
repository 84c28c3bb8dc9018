#pragma once
// The room left on the disk that holds a folder, for work that must know before it starts
// whether what it builds will fit.

#include <cstdint>
#include <string>

namespace platform {

// Bytes an ordinary user may still write in the folder's file system; -1 when the system does
// not say.
int64_t freeBytesIn(const std::string& folder);

}  // namespace platform
