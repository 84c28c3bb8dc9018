#pragma once
// Writing to a device, such as a printer port, a FIFO standing in for one or a serial line,
// without ever waiting on it for longer than a time limit: the bytes go without blocking, and a
// device that stops taking them is given up once the limit has passed since the write began. The
// caller learns how much the device took, so that only the rest is sent again.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// How long one write may hold the till, as long as a print system's client program may.
inline constexpr int kDeviceTimeLimitMs = 10'000;

// What became of a write.
struct DeviceWrite {
    bool opened = false;    // the device could be opened (or was open)
    std::size_t taken = 0;  // the bytes it took, from the first on
    bool timedOut = false;  // it stopped taking bytes until the limit passed
    bool whole = false;     // it took every byte
    int error = 0;          // the system's error when the open or a write was refused
};

// Told how many bytes the device has taken so far, each time it took more, before the write goes
// on: a writer that may be killed keeps count of what reached the device.
using DeviceProgress = std::function<void(std::size_t taken)>;

// Writes to an open descriptor in non-blocking mode within the time limit from now. With a
// `checkMs` (a printer that did not answer before), the device must take its first bytes within
// that shorter time, and has the whole limit from then on.
DeviceWrite writeWithin(int fd, std::string_view bytes, int timeLimitMs,
                        const DeviceProgress& progress = {}, int checkMs = 0);

// Opens the device file without waiting (a missing device is not created, a FIFO that nobody
// reads cannot be opened), writes the bytes after what it already took, and closes it.
DeviceWrite writeToDevice(const std::string& path, std::string_view bytes,
                          int timeLimitMs = kDeviceTimeLimitMs, const DeviceProgress& progress = {},
                          int checkMs = 0);

}  // namespace platform
