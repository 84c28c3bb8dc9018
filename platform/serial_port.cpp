/*
 * Opens a serial device in raw mode and writes bytes to it under a time limit. The settings text
 * is parsed into LineSettings before the device is touched, and apply then turns those into
 * termios flags on the new descriptor. The port owns that descriptor through fd_, where -1 means
 * closed; open, close, moving and destruction all keep to that value.
 */
#include "platform/serial_port.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/text.h"

namespace platform {
namespace {

struct LineSettings {
    speed_t speed = B9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

std::optional<speed_t> speedOf(long baud) {
    switch (baud) {
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return std::nullopt;
    }
}

std::optional<LineSettings> parseSettings(const std::string& settings) {
    std::string parts[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = settings.find(',', start);
        // The first three fields must end in a comma and the fourth must not, so exactly four
        // pass: "9600" stops at i = 0 for want of a comma, "9600,n,8,1,1" at i = 3 for having one.
        if ((i < 3) == (comma == std::string::npos)) return std::nullopt;
        parts[i] = trim(
            settings.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma + 1;
    }
    LineSettings line;
    const auto speed = speedOf(leadingNumber(parts[0]));
    if (!speed || parts[1].size() != 1) return std::nullopt;
    line.speed = *speed;
    line.parity = upperChar(parts[1][0]);
    if (line.parity != 'N' && line.parity != 'E' && line.parity != 'O') return std::nullopt;
    line.dataBits = static_cast<int>(leadingNumber(parts[2]));
    line.stopBits = static_cast<int>(leadingNumber(parts[3]));
    if (line.dataBits < 5 || line.dataBits > 8) return std::nullopt;
    if (line.stopBits != 1 && line.stopBits != 2) return std::nullopt;
    return line;
}

bool apply(int fd, const LineSettings& line) {
    termios mode{};
    if (::tcgetattr(fd, &mode) != 0) return false;
    ::cfmakeraw(&mode);
    ::cfsetispeed(&mode, line.speed);
    ::cfsetospeed(&mode, line.speed);
    // CSIZE is a multi-bit field, so the old size must be cleared before another is OR-ed in, or
    // the two would mix.
    mode.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // Indexed by dataBits - 5: 7 gives index 2, CS7. parseSettings admits only 5 to 8, which keeps
    // the index in range.
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    mode.c_cflag |= kSizes[line.dataBits - 5] | CLOCAL | CREAD;
    if (line.parity != 'N') mode.c_cflag |= PARENB;
    if (line.parity == 'O') mode.c_cflag |= PARODD;
    if (line.stopBits == 2) mode.c_cflag |= CSTOPB;
    return ::tcsetattr(fd, TCSANOW, &mode) == 0;
}

}  // namespace

bool validSerialSettings(const std::string& settings) {
    return parseSettings(settings).has_value();
}

SerialPort::SerialPort(SerialPort&& other) noexcept
    : writeTimeoutMs(other.writeTimeoutMs), fd_(std::exchange(other.fd_, -1)) {}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
    if (this != &other) {
        // Overwriting fd_ without this would leak the descriptor this port already holds.
        close();
        fd_ = std::exchange(other.fd_, -1);
        writeTimeoutMs = other.writeTimeoutMs;
    }
    return *this;
}

SerialPort::~SerialPort() {
    close();
}

bool SerialPort::open(const std::string& devicePath, const std::string& settings) {
    close();
    const auto line = parseSettings(settings);
    if (!line) return false;
    // Non-blocking, so that a port waiting for its modem lines cannot hold the till at open.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Until fd_ takes it over, the descriptor belongs to this function, so a device that is no
    // terminal or refuses the settings is closed here by hand.
    if (!::isatty(fd) || !apply(fd, *line)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

DeviceWrite SerialPort::write(std::string_view bytes) {
    const DeviceWrite written = writeWithin(fd_, bytes, writeTimeoutMs, {}, checkMs);
    // A write from which the device took nothing leaves the check in force for the next one.
    if (written.taken > 0) checkMs = 0;
    return written;
}

void SerialPort::close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace platform
