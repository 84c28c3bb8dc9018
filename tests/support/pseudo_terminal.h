#pragma once
// A pseudo-terminal standing in for a serial device: the program opens `devicePath()` as its
// serial port, and the test reads what arrived at the far end. The fixture keeps a descriptor of
// the device side open itself, so the line settings the program chose can be read back and bytes
// written before the program closed its port are not lost with the hang-up.

#include <termios.h>

#include <string>

namespace testing_support {

class PseudoTerminal {
  public:
    PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    const std::string& devicePath() const { return path_; }
    // Every byte that has arrived and was not read before.
    std::string received();
    // The output speed the device side is set to now (B9600 ...).
    speed_t speed() const;

  private:
    int master_ = -1;
    int device_ = -1;
    std::string path_;
};

}  // namespace testing_support
