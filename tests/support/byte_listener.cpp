/*
 * Accepts loopback connections one at a time on a background thread and gathers their bytes in one
 * string. The mutex guards that string between the thread and its readers, while atomic flags
 * carry the stop request and whether a connection is open.
 */
#include "tests/support/byte_listener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/loopback_socket.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Bounds each wait, so the thread looks at the stop flag again even when nothing arrives.
constexpr int kPollMs = 20;

// Reads one connection to its end, or until the listener stops.
void drain(int connection, const std::atomic<bool>& stopping, std::mutex& mutex,
           std::string& bytes) {
    while (!stopping) {
        pollfd wanted{connection, POLLIN, 0};
        if (::poll(&wanted, 1, kPollMs) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0) return;
        const std::lock_guard lock(mutex);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

ByteListener::ByteListener() {
    socket_ = openLoopbackListener(port_);
    if (socket_ < 0) return;
    thread_ = std::thread([this] { serve(); });
}

ByteListener::~ByteListener() {
    close();
}

void ByteListener::serve() {
    while (!stopping_) {
        const int connection = acceptWithin(socket_, kPollMs);
        if (connection < 0) continue;
        connected_ = true;
        drain(connection, stopping_, mutex_, bytes_);
        ::close(connection);
        connected_ = false;
    }
}

std::string ByteListener::received() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

std::string ByteListener::waitFor(std::size_t size, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        std::string now = received();
        // Size alone is not enough: the flag drops only after the connection is drained, so bytes
        // beyond the expected size are included too.
        if ((now.size() >= size && !connected_) || std::chrono::steady_clock::now() >= deadline)
            return now;
        std::this_thread::sleep_for(10ms);
    }
}

// The thread is joined before its socket is closed, as it may still be polling it. A second call,
// such as the destructor's, finds nothing left to do.
void ByteListener::close() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

}  // namespace testing_support
