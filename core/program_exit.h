#pragma once
// Ending the program from deep inside a procedure: the procedure closes what it must and throws
// ProgramExit; main() catches it and returns the code. Tests observe the end the same way.
//
// It is no std::exception on purpose: the handlers that catch errors to tell the user or to take
// back half-written data (catch (const std::exception&)) let the program's end pass through.

namespace core {

class ProgramExit {
  public:
    explicit ProgramExit(int code = 0) : code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

}  // namespace core
