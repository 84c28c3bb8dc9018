#pragma once
// The computer's connection to the Internet, as the till uses it before it reaches a service
// outside the shop (an online card authorisation, the chain's register): whether it is up, the
// dial of the default connection when it is not, and the dial-up connections to hang up again
// afterwards.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How the default connection is dialled: without asking anybody, or forced online.
enum class AutodialMode { Unattended = 2, ForceOnline = 1 };

class InternetConnection {
  public:
    virtual ~InternetConnection() = default;
    virtual bool connected() = 0;
    // Dials the default connection; true when the dial succeeded.
    virtual bool autodial(AutodialMode mode) = 0;
    // The handles of the dial-up connections that are up; nothing when they cannot be listed.
    virtual std::optional<std::vector<int64_t>> dialUpConnections() = 0;
    virtual void hangUp(int64_t connection) = 0;
};

// The computer's own answer: connected when the system has a default route, an interface that
// leads beyond the local networks (/proc/net/route). A desktop on a permanent line always has
// one. The till dials nothing here: a Linux desktop brings its connections up itself, so a dial
// fails and no dial-up connection is listed.
class SystemInternetConnection : public InternetConnection {
  public:
    bool connected() override;
    bool autodial(AutodialMode) override { return false; }
    std::optional<std::vector<int64_t>> dialUpConnections() override {
        return std::vector<int64_t>{};
    }
    void hangUp(int64_t) override {}
};

// For tests: connected unless told otherwise (`connectedAnswers` first, one per question, then
// `online`); dials answer from `dialResults` in turn (false once they run out), a dial that
// succeeds brings the line up when `dialBringsOnline`, and the dials and hang-ups are recorded
// ("dial 2", "dial 1", "list", "hang up 7").
class FakeInternetConnection : public InternetConnection {
  public:
    bool connected() override {
        if (connectedAnswers.empty()) return online;
        const bool answer = connectedAnswers.front();
        connectedAnswers.erase(connectedAnswers.begin());
        return answer;
    }
    bool autodial(AutodialMode mode) override {
        events.push_back("dial " + std::to_string(static_cast<int>(mode)));
        const bool dialled = !dialResults.empty() && dialResults.front();
        if (!dialResults.empty()) dialResults.erase(dialResults.begin());
        if (dialled && dialBringsOnline) online = true;
        return dialled;
    }
    std::optional<std::vector<int64_t>> dialUpConnections() override {
        events.push_back("list");
        return listed;
    }
    void hangUp(int64_t connection) override {
        events.push_back("hang up " + std::to_string(connection));
    }

    bool online = true;
    std::vector<bool> connectedAnswers;
    std::vector<bool> dialResults;
    bool dialBringsOnline = true;
    std::optional<std::vector<int64_t>> listed = std::vector<int64_t>{};
    std::vector<std::string> events;
};

}  // namespace platform
