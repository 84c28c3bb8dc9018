#pragma once
// Running a client program of a system service (the print system's lpstat and lp) and reading
// its answer. The till waits for it on the window thread, so the wait has a time limit: a service
// that does not answer costs the till at most that long, never an open-ended freeze.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How long a client program may take before the till gives up on it, as long as a serial write
// may.
inline constexpr std::chrono::milliseconds kClientTimeLimit{10'000};

// Runs argv[0] (searched in PATH) with the C locale and no input, and returns what it wrote on
// its standard output when it ended with status 0 within the time limit. nullopt when it could
// not be started, failed, or was still running at the limit: then it is ended (with whatever it
// started in turn) before this returns. Its error output is dropped.
std::optional<std::string> runClientProgram(std::vector<std::string> arguments,
                                            std::chrono::milliseconds timeLimit);

// The same, telling a program that did not answer in time from one that failed.
struct ClientResult {
    std::optional<std::string> output;  // it ended with status 0 in time
    bool timedOut = false;              // it was still running at the limit (and was ended)
};
ClientResult runClient(std::vector<std::string> arguments, std::chrono::milliseconds timeLimit);

// A client program left to run beside the till: started at once, its answer collected whenever
// someone asks, never waited for. One still running at its limit, or when it is let go, is ended
// with whatever it started in turn.
class BackgroundClient {
  public:
    enum class State { Running, Answered, Failed };

    BackgroundClient(std::vector<std::string> arguments, std::chrono::milliseconds timeLimit);
    BackgroundClient(const BackgroundClient&) = delete;
    BackgroundClient& operator=(const BackgroundClient&) = delete;
    ~BackgroundClient();

    // Looks without waiting: Answered once it ended with status 0 (its output then in `output`),
    // Failed when it could not start, failed or ran into its limit.
    State poll();
    const std::string& output() const { return output_; }

  private:
    void end();

    int child_ = -1;
    int readEnd_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    std::string output_;
    State state_ = State::Failed;
};

}  // namespace platform
