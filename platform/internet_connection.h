#pragma once
// Whether the computer has a connection to the Internet, as the till asks before it reaches a
// service outside the shop (an online card authorisation, the chain's register): without one it
// dials the default connection first and hangs up afterwards.

namespace platform {

class InternetConnection {
  public:
    virtual ~InternetConnection() = default;
    virtual bool connected() = 0;
};

// The computer's own answer: connected when the system has a default route, an interface that
// leads beyond the local networks (/proc/net/route). A desktop on a permanent line always has
// one; a dial-up connection brings one while it is up.
class SystemInternetConnection : public InternetConnection {
  public:
    bool connected() override;
};

// For tests: connected unless told otherwise.
class FakeInternetConnection : public InternetConnection {
  public:
    bool connected() override { return online; }
    bool online = true;
};

}  // namespace platform
