#pragma once
// The MD5 digest of a text (platform/md5_digest.h), under the name the program's own parts know.

#include "platform/md5_digest.h"

namespace core {

using platform::md5Hex;

}  // namespace core
