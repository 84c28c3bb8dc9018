#include "core/writer_lock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/lock_deadline.h"

namespace core {

using platform::File;

namespace {

// The byte whose write lock the writer about to take the lock holds: the next to ask queue behind
// it rather than beside it, so that the lock's holder, asking again at once, cannot pass them all.
constexpr int64_t kTurnByte = File::kFirstFreeLockByte;
// The queue in front of the turn: a writer that may wait draws a ticket under a brief hold of the
// ticket byte, holds the place of its ticket while it waits, and waits for the place of the ticket
// before it. Places are reused round the ring.
constexpr int64_t kTicketByte = kTurnByte + 1;
constexpr int64_t kFirstQueuePlace = kTurnByte + 2;
constexpr unsigned kQueuePlaces = 256;
// The counter: the next ticket as three decimal digits at the start of the lock file. Anyone may
// write there; what does not read as digits counts as 0, and a number past the ring is taken round
// it.
constexpr int64_t kCounterOffset = 0;
constexpr std::size_t kCounterDigits = 3;

int64_t queuePlace(unsigned ticket) {
    return kFirstQueuePlace + static_cast<int64_t>(ticket % kQueuePlaces);
}

unsigned readCounter(const File& queue) {
    std::array<char, kCounterDigits> digits{};
    if (queue.readAt(kCounterOffset, digits) != digits.size()) return 0;
    unsigned value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') return 0;
        value = value * 10 + static_cast<unsigned>(digit - '0');
    }
    return value % kQueuePlaces;
}

// False when the counter could not be moved on (the lock file not writable, a full disk): the
// waiter then has no place and goes to the turn as one without a queue.
bool writeCounter(File& queue, unsigned value) {
    std::array<char, kCounterDigits> digits{};
    for (std::size_t place = kCounterDigits; place-- > 0; value /= 10)
        digits[place] = static_cast<char>('0' + value % 10);
    try {
        queue.writeAt(kCounterOffset, digits);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

enum class QueueOutcome {
    Served,          // none before waits any more: the turn is this one's next; its place is held
    NotQueued,       // no place could be had: the writer goes to the turn as one without a queue
    DeadlinePassed,  // the limit passed in the queue: the place is let go
};

// Draws a ticket and waits for the writer before. `place` is the place held when served.
QueueOutcome waitInQueue(File& queue, const platform::LockDeadline& deadline, int64_t& place) {
    if (!queue.lockByteBy(kTicketByte, deadline)) return QueueOutcome::DeadlinePassed;
    const unsigned ticket = readCounter(queue);
    // A place still held means the counter was moved under someone waiting, or the ring is full:
    // the counter moves on all the same, so that the next to come finds a place again.
    const bool placed =
        writeCounter(queue, (ticket + 1) % kQueuePlaces) && queue.tryLockByte(queuePlace(ticket));
    queue.unlockByte(kTicketByte);
    if (!placed) return QueueOutcome::NotQueued;
    place = queuePlace(ticket);
    // A writer before lets its place go once it has the lock, or when it ends or dies; one that
    // died leaves those before it still waiting, so the places are waited for back along the
    // ring. Less than half the ring is looked at, so that a place taken anew by a writer who came
    // later is never waited for, and two waiters never wait for each other.
    for (unsigned back = 1; back < kQueuePlaces / 2; ++back) {
        const int64_t before = queuePlace(ticket + kQueuePlaces - back);
        if (!queue.lockByteBy(before, deadline)) {
            queue.unlockByte(place);
            return QueueOutcome::DeadlinePassed;
        }
        queue.unlockByte(before);
    }
    return QueueOutcome::Served;
}

// The lock taken by the one at the turn, which is let go once the lock is had (or not): the turn
// passes to the next at it, and then the queue moves on behind it.
std::optional<File> takeAtTurn(File& queue, const std::string& lockPath,
                               const platform::LockDeadline& deadline) {
    if (!queue.lockByteBy(kTurnByte, deadline)) return std::nullopt;
    std::optional<File> lock = File::openWriteLockedBy(lockPath, deadline);
    queue.unlockByte(kTurnByte);
    return lock;
}

File openQueue(const std::string& lockPath) {
    return File::open(lockPath, platform::Access::ReadWrite, platform::Share::DenyNone,
                      platform::Create::IfMissing);
}

}  // namespace

std::string WriterLock::path(const std::string& dataFolder) {
    return dataFolder + "DALMO.RWL";
}

std::optional<File> WriterLock::take(const std::string& dataFolder,
                                     std::chrono::milliseconds limit) {
    const std::string lockPath = path(dataFolder);
    File queue = openQueue(lockPath);
    if (limit.count() <= 0) {
        // Not past those already waiting: the turn first, then the lock.
        if (!queue.tryLockByte(kTurnByte)) return std::nullopt;
        std::optional<File> lock = File::openWriteLockedWithin(lockPath, limit);
        queue.unlockByte(kTurnByte);
        return lock;
    }
    const platform::LockDeadline deadline(limit);
    int64_t place = 0;
    switch (waitInQueue(queue, deadline, place)) {
        case QueueOutcome::Served: {
            std::optional<File> lock = takeAtTurn(queue, lockPath, deadline);
            queue.unlockByte(place);
            return lock;
        }
        case QueueOutcome::NotQueued:
            return takeAtTurn(queue, lockPath, deadline);
        case QueueOutcome::DeadlinePassed:
            break;
    }
    return std::nullopt;
}

}  // namespace core
