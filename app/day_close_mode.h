#pragma once
// Which day close the till runs: with the goods flows ("A") or without them ("B", while till 02's
// lock file lies in the data folder). The folder is shared and anyone may put anything at that
// name, so only a plain file of its own counts as the lock file; anything else stops the close
// before it writes, named, since guessing would choose the day's bookkeeping silently.

#include <stdexcept>

namespace core {
struct Till;
}  // namespace core

namespace app {

// The name stands for neither answer; its message names what stands there and what to do.
class DayCloseModeUnknown : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// 'B' when the data folder holds till 02's lock file as a plain file, 'A' when nothing is at its
// name. Only looked at: nothing there is opened or followed. Throws DayCloseModeUnknown for a
// folder, pipe, socket, device, link or a file with other names at it.
char dayCloseModule(const core::Till& till);

}  // namespace app
