/*
 * Checks the port against a pseudo terminal, which stands in for the device and reports the speed
 * and bytes it got.
 */
#include "platform/serial_port.h"

#include <gtest/gtest.h>

#include "tests/support/pseudo_terminal.h"

namespace platform {
namespace {

TEST(SerialPort, WritesRawBytesAtTheSpeedOfItsSettings) {
    testing_support::PseudoTerminal device;
    SerialPort port;
    ASSERT_TRUE(port.open(device.devicePath(), "19200,n,8,1"));
    EXPECT_EQ(device.speed(), B19200);
    // Raw: no line-end translation, every byte value passes.
    const std::string bytes{"A\nB\r\n\x00\xff", 7};
    EXPECT_TRUE(port.write(bytes).whole);
    EXPECT_EQ(device.received(), bytes);
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.write("x").opened);
}

TEST(SerialPort, RefusesBadSettingsAndMissingDevices) {
    testing_support::PseudoTerminal device;
    SerialPort port;
    // Each text breaks one rule: too few fields, an unlisted speed, an unknown parity, 9 data
    // bits, 3 stop bits, a fifth field.
    for (const char* settings :
         {"", "9600", "9601,n,8,1", "9600,x,8,1", "9600,n,9,1", "9600,n,8,3", "9600,n,8,1,1"}) {
        EXPECT_FALSE(port.open(device.devicePath(), settings)) << settings;
        EXPECT_FALSE(port.isOpen());
    }
    EXPECT_TRUE(port.open(device.devicePath(), "9600,E,7,2"));
    // The port is still open from the line above, so this also shows that a failed open closes the
    // earlier device.
    EXPECT_FALSE(port.open("/nonexistent/ttyS9", "9600,n,8,1"));
    EXPECT_FALSE(port.isOpen());
}

}  // namespace
}  // namespace platform
