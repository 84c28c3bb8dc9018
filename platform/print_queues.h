#pragma once
// The machine's printer queues as the till's printing needs them: the installed queues in order,
// the default one, and a raw job handed to a queue. The real one asks CUPS through its client
// programs (lpstat and lp, started from an argument vector and waited for).

#include <string>
#include <vector>

namespace platform {

class PrintQueues {
  public:
    virtual ~PrintQueues() = default;
    // Names of the installed queues; empty when there are none or the print system cannot be
    // reached.
    virtual std::vector<std::string> installed() = 0;
    // The default queue; empty when none is set.
    virtual std::string defaultQueue() = 0;
    // Hands the file's bytes to the queue unchanged, as a job of the given title; true only when
    // the print system took the whole job.
    virtual bool submitRaw(const std::string& queue, const std::string& file,
                           const std::string& title) = 0;
};

class CupsPrintQueues : public PrintQueues {
  public:
    std::vector<std::string> installed() override;
    std::string defaultQueue() override;
    bool submitRaw(const std::string& queue, const std::string& file,
                   const std::string& title) override;
};

}  // namespace platform
