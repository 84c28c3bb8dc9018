#pragma once
// A flush as slow as on a network share, where each one is a round trip to the server: the
// benchmark wraps the system's flush at link time and adds the latency set here to each flush of
// this process and of the tills it forks while the latency is set.

#include <chrono>

namespace bench {

class AddedFlushLatency {
  public:
    explicit AddedFlushLatency(std::chrono::microseconds latency);
    ~AddedFlushLatency();
    AddedFlushLatency(const AddedFlushLatency&) = delete;
    AddedFlushLatency& operator=(const AddedFlushLatency&) = delete;
};

}  // namespace bench
