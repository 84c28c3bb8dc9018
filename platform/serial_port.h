#pragma once
// One serial port of the machine through termios: opened with a classic settings text such as
// "9600,n,8,1" (speed, parity n/e/o, data bits 5-8, stop bits 1 or 2), written raw, closed when
// the object goes. The port never becomes the till's controlling terminal, and a device that
// stops taking bytes ends a write once its time limit has passed instead of holding the till.

#include <string>
#include <string_view>

#include "platform/device_file.h"

namespace platform {

class SerialPort {
  public:
    SerialPort() = default;
    SerialPort(SerialPort&& other) noexcept;
    SerialPort& operator=(SerialPort&& other) noexcept;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    // Opens the device (closing one open before) and applies the settings; false when the device
    // cannot be opened or the settings text is not valid (then nothing stays open).
    bool open(const std::string& devicePath, const std::string& settings);
    bool isOpen() const { return fd_ >= 0; }
    // Writes the bytes within writeTimeoutMs from the call; how much the device took (not
    // opened when the port is not open).
    DeviceWrite write(std::string_view bytes);
    void close();

    int writeTimeoutMs = kDeviceTimeLimitMs;
    // While set, the next write's first bytes must go within it (writeWithin's check); the first
    // write that the device takes from clears it.
    int checkMs = 0;

  private:
    int fd_ = -1;
};

// Whether a settings text is one SerialPort::open accepts.
bool validSerialSettings(const std::string& settings);

}  // namespace platform
