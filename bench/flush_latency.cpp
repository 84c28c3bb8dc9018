#include "bench/flush_latency.h"

#include <atomic>
#include <cstdint>
#include <thread>

extern "C" int __real_fsync(int fd);

namespace bench {
namespace {

// The benchmark's own: the flushes of a commit made side by side all wait the latency at once.
std::atomic<int64_t> addedMicroseconds{0};

}  // namespace

AddedFlushLatency::AddedFlushLatency(std::chrono::microseconds latency) {
    addedMicroseconds = latency.count();
}

AddedFlushLatency::~AddedFlushLatency() {
    addedMicroseconds = 0;
}

}  // namespace bench

extern "C" int __wrap_fsync(int fd) {
    if (const int64_t added = bench::addedMicroseconds; added > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(added));
    return __real_fsync(fd);
}
