/*
 * Sets up a linked master and device pair in raw mode, so that bytes written to the device side
 * reach received() unchanged.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

PseudoTerminal::PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal name");
    path_ = name;
    device_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (device_ < 0) throw std::runtime_error("pseudo-terminal cannot be opened");
    // Without raw mode the terminal could rewrite output, such as "\n" into "\r\n", and echo
    // input.
    termios mode{};
    ::tcgetattr(device_, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(device_, TCSANOW, &mode);
}

PseudoTerminal::~PseudoTerminal() {
    if (device_ >= 0) ::close(device_);
    if (master_ >= 0) ::close(master_);
}

std::string PseudoTerminal::received() {
    std::string bytes;
    char buffer[4096];
    pollfd wanted{master_, POLLIN, 0};
    // Each pass waits up to 20 ms for more, so reading ends at the first such silence; with
    // nothing sent the result is empty.
    while (::poll(&wanted, 1, 20) > 0 && (wanted.revents & POLLIN) != 0) {
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

speed_t PseudoTerminal::speed() const {
    termios mode{};
    ::tcgetattr(device_, &mode);
    // Line settings belong to the terminal, not the descriptor, so device_ shows a speed set
    // through another open of the path.
    return ::cfgetospeed(&mode);
}

}  // namespace testing_support
