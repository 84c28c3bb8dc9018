#pragma once
// Ending the program from deep inside a procedure: the procedure closes what it must and throws
// ProgramExit; main() catches it and returns the code. Tests observe the end the same way.

#include <stdexcept>

namespace core {

class ProgramExit : public std::runtime_error {
  public:
    explicit ProgramExit(int code = 0) : std::runtime_error("ohjelma päättyy"), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

}  // namespace core
