#pragma once
// The global writer lock DALMO.RWL, which one till at a time holds while it writes the data
// folder, and the queue that serves the tills waiting for it in the order they came.
//
// What a waiter is promised: writers that wait are served in the order they came, the holder
// asking again at once behind them all. A waiter draws a ticket from the counter and waits for the
// one before it to be served; the first in the queue holds the turn and is served as soon as the
// holder lets go, before anyone who asks later, also one asking without waiting (that one takes no
// ticket). A waiter that ends at its limit, or whose till dies, leaves the queue and those behind
// it move up, still in their order (kept for up to 127 waiting at once). When no place in the queue
// can be had (its ring of places full, the counter written over) the waiter goes to the turn
// without one, as a till that knows no queue does: the first to run when the turn passes takes it,
// so such a waiter's order is not kept, but none waits longer than its limit.
//
// Everything of the lock lives in DALMO.RWL, which holds no record: the lock and its queue are
// byte-range locks, and the one content is the counter. No data file, journal or mark is ever
// locked, read or written for it (docs/DEVELOPING.md names each byte).

#include <chrono>
#include <optional>
#include <string>

#include "platform/file.h"

namespace core {

class WriterLock {
  public:
    // DALMO.RWL of the data folder (which ends with "/").
    static std::string path(const std::string& dataFolder);
    // The lock file opened write-locked, in turn, within `limit` (zero: asked once without
    // waiting, and then not past those already waiting); a missing lock file is created. Nothing
    // when the lock has not come in time. Throws platform::FileError for every other failure.
    static std::optional<platform::File> take(const std::string& dataFolder,
                                              std::chrono::milliseconds limit);
};

}  // namespace core
