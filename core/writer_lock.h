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

// A writer's wait for the lock cut into short pieces, so that the till can serve its windows
// between them: its place in the queue is drawn once and kept from one piece to the next (and so
// is the turn once it has come), so that the order is kept however the wait is cut. Whatever it
// holds is let go with it.
class WriterLockWait {
  public:
    // Opens the lock file of the data folder (created when missing). Throws platform::FileError.
    explicit WriterLockWait(const std::string& dataFolder);

    // The lock file opened write-locked, when the lock comes within `limit` (zero: looked at once
    // without waiting; the first such look asks as WriterLock::take does, and only when the lock
    // is not had that way is a ticket drawn). Nothing when it has not come: the place is kept for
    // the next piece. Once
    // the lock has been had the wait is over (std::logic_error when asked again). Throws
    // platform::FileError for every other failure.
    std::optional<platform::File> take(std::chrono::milliseconds limit);

  private:
    enum class Stage { ToDraw, Queued, First, AtTurn, Over };

    std::string lockPath_;
    platform::File queue_;
    Stage stage_ = Stage::ToDraw;
    // The place held in the queue; none for a waiter that could not have one.
    std::optional<int64_t> place_;
    unsigned ticket_ = 0;
    // How far back along the ring the places before this one have been waited for.
    unsigned back_ = 1;
};

}  // namespace core
