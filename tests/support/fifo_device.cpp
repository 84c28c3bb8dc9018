/*
 * Plays a device file with a named pipe whose reading end the object holds. The FIFO lasts from
 * construction to destruction, and reader_ is -1 while nobody reads, when waiting() gives 0 and
 * drain() an empty string. Both ends are opened nonblocking, so no call here waits for a peer or
 * for data.
 */
#include "tests/support/fifo_device.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace testing_support {

FifoDevice::FifoDevice(std::string path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("no FIFO at " + path_);
}

FifoDevice::~FifoDevice() {
    detachReader();
    ::unlink(path_.c_str());
}

void FifoDevice::attachReader(int capacity) {
    detachReader();
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0) throw std::runtime_error("FIFO cannot be read");
    if (::fcntl(reader_, F_SETPIPE_SZ, capacity) < 0)
        throw std::runtime_error("FIFO size cannot be set");
}

void FifoDevice::fill() {
    attachReader(4096);
    const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0) throw std::runtime_error("FIFO cannot be written");
    const std::string page(4096, 'x');
    // Ends when the full pipe refuses a write with -1. With 4096-byte pages the first write fills
    // it and the second fails; the bytes stay after the writer closes because reader_ is still
    // open.
    while (::write(writer, page.data(), page.size()) > 0) {
    }
    ::close(writer);
}

std::size_t FifoDevice::waiting() const {
    int count = 0;
    if (reader_ < 0 || ::ioctl(reader_, FIONREAD, &count) != 0) return 0;
    return static_cast<std::size_t>(count);
}

void FifoDevice::detachReader() {
    if (reader_ >= 0) ::close(std::exchange(reader_, -1));
}

std::string FifoDevice::drain(int capacity) {
    std::string bytes;
    if (reader_ < 0) return bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(reader_, buffer, sizeof buffer);
        // Zero means no writer is left, -1 that a writer is still open but nothing waits.
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::fcntl(reader_, F_SETPIPE_SZ, capacity);
    return bytes;
}

}  // namespace testing_support
