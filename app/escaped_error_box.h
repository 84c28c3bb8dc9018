#pragma once
// The last stop of an error that no code path expected (a full disk, a folder gone, a file
// refused): whatever the user was doing ends with a box that names the file and the cause, the
// write bracket that was open is taken back, and the program goes on. Only the program's own end
// passes.

#include <exception>

namespace core {
struct Till;
}  // namespace core

namespace app {

// Shows " VIRHETILANNE" for the error and answers true; false for the program's end, which must
// go on to main().
bool tellEscapedError(core::Till& till, std::exception_ptr error);

}  // namespace app
