#pragma once
// The machine's printer queues as the till's printing needs them: the installed queues in order,
// the default one, and a raw job handed to a queue. The real one asks CUPS through its client
// programs (lpstat and lp, started from an argument vector and waited for, each within a time
// limit, so that a print system that does not answer holds the till that long and no longer).

#include <chrono>
#include <string>
#include <vector>

#include "platform/client_program.h"

namespace platform {

class PrintQueues {
  public:
    virtual ~PrintQueues() = default;
    // Names of the installed queues; empty when there are none or the print system cannot be
    // reached (or does not answer in time).
    virtual std::vector<std::string> installed() = 0;
    // The default queue; empty when none is set.
    virtual std::string defaultQueue() = 0;
    // Hands the file's bytes to the queue unchanged, as a job of the given title; true only when
    // the print system took the whole job in time.
    virtual bool submitRaw(const std::string& queue, const std::string& file,
                           const std::string& title) = 0;
};

// The print system named by CUPS_SERVER, or the machine's own.
class CupsPrintQueues : public PrintQueues {
  public:
    explicit CupsPrintQueues(std::chrono::milliseconds timeLimit = kClientTimeLimit)
        : timeLimit_(timeLimit) {}
    std::vector<std::string> installed() override;
    std::string defaultQueue() override;
    bool submitRaw(const std::string& queue, const std::string& file,
                   const std::string& title) override;

  private:
    std::chrono::milliseconds timeLimit_;
};

}  // namespace platform
