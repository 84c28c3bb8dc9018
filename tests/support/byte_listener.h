#pragma once
// A printer on the network as a test stands it in: a TCP listener on the loopback address that
// takes any number of connections, one after the other, and keeps every byte they brought, in
// order. Closing it makes the port vanish.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class ByteListener {
  public:
    // Listens on a free port of 127.0.0.1; port() is 0 when no socket could be had.
    ByteListener();
    ByteListener(const ByteListener&) = delete;
    ByteListener& operator=(const ByteListener&) = delete;
    ~ByteListener();

    int port() const { return port_; }
    std::string uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }
    // Everything received so far.
    std::string received() const;
    // Waits until at least `size` bytes have come and no connection is open (the sender has
    // finished), or the time is up; what came by then.
    std::string waitFor(std::size_t size, std::chrono::milliseconds limit) const;
    // Stops listening and closes the port.
    void close();

  private:
    void serve();

    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> connected_{false};
    mutable std::mutex mutex_;
    std::string bytes_;
    std::thread thread_;
};

}  // namespace testing_support
