#pragma once
// The machine's printer queues as the till's printing needs them: the installed queues in order,
// the default one, a raw job handed to a queue, and the jobs a queue holds or has printed. The
// real one asks CUPS through its client programs (lpstat and lp, started from an argument vector
// and waited for, each within a time limit, so that a print system that does not answer holds
// the till that long and no longer).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/client_program.h"

namespace platform {

// What became of a raw job handed to a queue. A job without an answer may still have been taken
// (the answer came after the limit): only the queue's jobs can tell.
struct RawSubmission {
    enum class Outcome { Taken, Refused, NoAnswer };
    Outcome outcome = Outcome::Refused;
    int job = 0;  // the print system's number of a taken job; 0 when it did not say
};

class PrintQueues {
  public:
    virtual ~PrintQueues() = default;
    // Names of the installed queues, empty when there are none; nullopt when the print system
    // cannot be reached or does not answer in time.
    virtual std::optional<std::vector<std::string>> installed() = 0;
    // The default queue; empty when none is set; nullopt when the print system does not answer.
    virtual std::optional<std::string> defaultQueue() = 0;
    // Hands the file's bytes to the queue unchanged, as a job of the given title.
    virtual RawSubmission submitRaw(const std::string& queue, const std::string& file,
                                    const std::string& title) = 0;
    // The numbers of the queue's jobs, waiting, printing and completed (none of a queue that is
    // gone); nullopt when the print system does not answer.
    virtual std::optional<std::vector<int>> jobNumbers(const std::string& queue) = 0;
    // Whether the print system runs at all: with none, no queue is installed either. A print
    // system that cannot say is taken as running.
    virtual bool running() { return true; }
    // Whether the queue holds its jobs without printing them (stopped by its administrator, or by
    // a printer fault); nullopt when the print system does not say.
    virtual std::optional<bool> paused(const std::string& /*queue*/) { return false; }
    // Whether the queue takes new jobs (one turned away by its administrator does not); nullopt
    // when the print system does not answer in time.
    virtual std::optional<bool> accepting(const std::string& /*queue*/) { return true; }
    // Whether the print system answers at all within a short time: a print system that did not
    // answer before is checked so before the next document is handed to it.
    virtual bool answersWithin(std::chrono::milliseconds /*check*/) { return true; }
};

// The print system named by CUPS_SERVER, or the machine's own.
class CupsPrintQueues : public PrintQueues {
  public:
    explicit CupsPrintQueues(std::chrono::milliseconds timeLimit = kClientTimeLimit)
        : timeLimit_(timeLimit) {}
    std::optional<std::vector<std::string>> installed() override;
    std::optional<std::string> defaultQueue() override;
    RawSubmission submitRaw(const std::string& queue, const std::string& file,
                            const std::string& title) override;
    std::optional<std::vector<int>> jobNumbers(const std::string& queue) override;
    bool running() override;
    std::optional<bool> paused(const std::string& queue) override;
    std::optional<bool> accepting(const std::string& queue) override;
    bool answersWithin(std::chrono::milliseconds check) override;

  private:
    std::chrono::milliseconds timeLimit_;
};

// The job number of a job name as CUPS gives it ("kuitti-12" is 12); 0 when it has none.
int cupsJobNumber(const std::string& jobName);

}  // namespace platform
