#include "platform/hard_link.h"

#include <unistd.h>

#include "platform/file.h"

namespace platform {

bool linkFile(const std::string& from, const std::string& to) {
    return ::link(nativePath(resolvePath(from)).c_str(), nativePath(to).c_str()) == 0;
}

}  // namespace platform
