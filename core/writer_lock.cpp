#include "core/writer_lock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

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
    if (limit.count() <= 0) {
        const std::string lockPath = path(dataFolder);
        File queue = openQueue(lockPath);
        // Not past those already waiting: the turn first, then the lock.
        if (!queue.tryLockByte(kTurnByte)) return std::nullopt;
        std::optional<File> lock = File::openWriteLockedWithin(lockPath, limit);
        queue.unlockByte(kTurnByte);
        return lock;
    }
    // A wait that ends at its limit leaves the queue with the lock file's open.
    WriterLockWait wait(dataFolder);
    return wait.take(limit);
}

WriterLockWait::WriterLockWait(const std::string& dataFolder)
    : lockPath_(WriterLock::path(dataFolder)), queue_(openQueue(lockPath_)) {}

std::optional<File> WriterLockWait::take(std::chrono::milliseconds limit) {
    if (stage_ == Stage::Over)
        throw std::logic_error("the writer lock has been had: its wait is over");
    std::optional<platform::LockDeadline> deadline;
    if (limit.count() > 0) deadline.emplace(limit);
    // A byte of the queue, waited for until the deadline, or asked once without one.
    const auto hold = [&](int64_t byte) {
        return deadline ? queue_.lockByteBy(byte, *deadline) : queue_.tryLockByte(byte);
    };
    if (stage_ == Stage::ToDraw && !deadline) {
        // A first look without waiting draws no ticket, as WriterLock::take asks without one.
        if (queue_.tryLockByte(kTurnByte)) {
            std::optional<File> lock = File::openWriteLockedWithin(lockPath_, limit);
            queue_.unlockByte(kTurnByte);
            if (lock) {
                stage_ = Stage::Over;
                return lock;
            }
        }
    }
    if (stage_ == Stage::ToDraw) {
        if (!hold(kTicketByte)) return std::nullopt;
        const unsigned ticket = readCounter(queue_);
        // A place still held means the counter was moved under someone waiting, or the ring is
        // full: the counter moves on all the same, so that the next to come finds a place again.
        const bool placed = writeCounter(queue_, (ticket + 1) % kQueuePlaces) &&
                            queue_.tryLockByte(queuePlace(ticket));
        queue_.unlockByte(kTicketByte);
        if (placed) {
            ticket_ = ticket;
            place_ = queuePlace(ticket);
            stage_ = Stage::Queued;
        } else {
            // No place could be had: the waiter goes to the turn as one without a queue.
            stage_ = Stage::First;
        }
    }
    if (stage_ == Stage::Queued) {
        // A writer before lets its place go once it has the lock, or when it ends or dies; one
        // that died leaves those before it still waiting, so the places are waited for back along
        // the ring. Less than half the ring is looked at, so that a place taken anew by a writer
        // who came later is never waited for, and two waiters never wait for each other.
        for (; back_ < kQueuePlaces / 2; ++back_) {
            const int64_t before = queuePlace(ticket_ + kQueuePlaces - back_);
            if (!hold(before)) return std::nullopt;
            queue_.unlockByte(before);
        }
        stage_ = Stage::First;
    }
    if (stage_ == Stage::First) {
        if (!hold(kTurnByte)) return std::nullopt;
        stage_ = Stage::AtTurn;
    }
    std::optional<File> lock = deadline ? File::openWriteLockedBy(lockPath_, *deadline)
                                        : File::openWriteLockedWithin(lockPath_, limit);
    if (!lock) return std::nullopt;
    // The turn passes to the next at it, and then the queue moves on behind it.
    queue_.unlockByte(kTurnByte);
    if (place_) queue_.unlockByte(*place_);
    stage_ = Stage::Over;
    return lock;
}

}  // namespace core
