#pragma once
// Running a client program of a system service (the print system's lpstat and lp) and reading
// its answer. The till waits for it on the window thread, so the wait has a time limit: a service
// that does not answer costs the till at most that long, never an open-ended freeze.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
// with whatever it started in turn. A thread of its own collects the program the moment it ends,
// so that one nobody asks about again does not linger as a zombie for the rest of the till's run.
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
    // Waits for the program to end and collects it, noting its status.
    void collect();
    // Ends the program's group when the program has not been collected yet.
    void endIfRunning();

    int child_ = -1;
    int readEnd_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    std::string output_;
    State state_ = State::Failed;
    // Guards `collected_` and `endedWell_`, and the group's end against the program's collection:
    // until it is collected, its process id can be no other's.
    std::mutex mutex_;
    bool collected_ = false;
    bool endedWell_ = false;
    std::thread collector_;
};

}  // namespace platform
