#pragma once
// Writing to a device file such as a parallel or USB printer port: the bytes go after what the
// device already took. A path that does not exist is not created: a missing device fails.

#include <string>
#include <string_view>

namespace platform {

// true when every byte was written.
bool writeToDevice(const std::string& path, std::string_view bytes);

}  // namespace platform
