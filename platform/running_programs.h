#pragma once
// Whether another program of this user is running, told by its name: the till waits while the web
// shop's transfer programs run, and those are known by no more than their program names.

#include <string_view>

namespace platform {

// A process of this user whose program name (the executable's file name, or the name it runs
// under) is `name`, compared without regard to case and to an ".exe" ending. Read from /proc; a
// process that ends while it is looked at does not count.
bool programRunning(std::string_view name);

}  // namespace platform
