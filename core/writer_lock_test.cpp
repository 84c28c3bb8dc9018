// The queue of writers waiting for the writer lock, seen from outside through the lock file's
// bytes: the counter at its start and the byte locks of the queue past the data.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/writer_lock.h"
#include "platform/file.h"
#include "tests/support/answer_limits.h"
#include "tests/support/temp_folder.h"

namespace core {
namespace {

using platform::File;
using platform::FileError;

// The layout the tills share: the open marker, the turn byte, the ticket byte, then the ring of
// 256 queue slots, one for each ticket.
constexpr off_t kOpenMarker = off_t{1} << 50;
constexpr off_t kTurnByte = kOpenMarker + 1;
constexpr off_t kFirstSlot = kOpenMarker + 3;

off_t slotOf(int ticket) {
    return kFirstSlot + ticket;
}

// A write lock on one byte through an open of its own, as another till would hold it.
class ByteHold {
  public:
    ByteHold(const std::string& path, off_t byte) : fd_(::open(path.c_str(), O_RDWR)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = byte;
        lock.l_len = 1;
        held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    ~ByteHold() {
        if (fd_ >= 0) ::close(fd_);
    }
    ByteHold(const ByteHold&) = delete;
    ByteHold& operator=(const ByteHold&) = delete;
    bool held() const { return held_; }

  private:
    int fd_;
    bool held_ = false;
};

// Whether anyone holds a lock on the byte (asked through a fresh open, which holds nothing).
bool byteHeld(const std::string& path, off_t byte) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Waits until someone holds the byte: false when no one has after far longer than any machine
// needs, so that a queue that takes no place fails the test instead of stopping it.
bool waitUntilHeld(const std::string& path, off_t byte) {
    const auto end = std::chrono::steady_clock::now() + testing_support::kLimitSlack;
    while (!byteHeld(path, byte)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::yield();
    }
    return true;
}

// Waits as a till with windows does, in short pieces, until the lock comes (or far longer than
// any machine needs has passed).
std::optional<File> takeInPieces(const std::string& folder) {
    WriterLockWait wait(folder);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (std::chrono::steady_clock::now() < end) {
        if (std::optional<File> got = wait.take(std::chrono::milliseconds(20))) return got;
    }
    return std::nullopt;
}

// A till in a process of its own that waits in turn (in one wait or in short pieces) and, once
// served, writes its mark to `order` before it lets the lock go (a capital letter when served, a
// small one when not). The child lets go of the holder's open file at once, which would otherwise
// keep the holder's lock for it.
pid_t queueInChild(const std::string& folder, int order, char mark, int holder,
                   bool inPieces = false) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(holder);
        const std::optional<File> got =
            inPieces ? takeInPieces(folder) : WriterLock::take(folder, std::chrono::minutes(5));
        const char written = got ? mark : static_cast<char>(mark - 'A' + 'a');
        (void)!::write(order, &written, 1);
        ::_exit(0);
    }
    return child;
}

// Tills queue behind the holder in a known order (two of them, then seven: eight tills in all),
// one of them possibly killed while it waits, or the first waiting in short pieces as a till that
// keeps its windows drawn. The holder lets go and asks again at once: the living waiters are served
// in the order they came, and the holder after them, so that a till running hot cannot pass the
// others.
TEST(WriterLock, WaitersAreServedInTheOrderTheyCameBeforeTheHolderAsksAgain) {
    struct Case {
        std::string waiters;
        int killed;  // -1: none
        bool firstInPieces;
        std::string served;
    };
    const Case cases[] = {{"AB", -1, false, "ABH"},         {"AB", 0, false, "BH"},
                          {"AB", -1, true, "ABH"},          {"ABCDEFG", -1, false, "ABCDEFGH"},
                          {"ABCDEFG", 2, false, "ABDEFGH"}, {"ABCDEFG", 2, true, "ABDEFGH"},
                          {"ABCDEFG", 0, false, "BCDEFGH"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiters + ", killed " + std::to_string(c.killed) +
                     (c.firstInPieces ? ", the first in pieces" : ""));
        testing_support::TempFolder folder;
        const std::string path = folder.file("DALMO.RWL");
        testing_support::writeBytes(path, "");
        std::optional<File> holder = WriterLock::take(folder.path(), std::chrono::milliseconds(0));
        ASSERT_TRUE(holder.has_value());
        int order[2];
        ASSERT_EQ(::pipe(order), 0);
        std::vector<pid_t> waiters;
        for (std::size_t n = 0; n < c.waiters.size(); ++n) {
            waiters.push_back(queueInChild(folder.path(), order[1], c.waiters[n],
                                           holder->descriptor(), n == 0 && c.firstInPieces));
            ASSERT_TRUE(waitUntilHeld(path, slotOf(static_cast<int>(n))));
            if (n == 0) {
                ASSERT_TRUE(waitUntilHeld(path, kTurnByte));
            }
        }
        if (c.killed >= 0) {
            ::kill(waiters[static_cast<std::size_t>(c.killed)], SIGKILL);
            ::waitpid(waiters[static_cast<std::size_t>(c.killed)], nullptr, 0);
        }
        holder.reset();
        holder = WriterLock::take(folder.path(), std::chrono::minutes(5));
        const char mark = holder ? 'H' : 'h';
        (void)!::write(order[1], &mark, 1);
        holder.reset();
        ::close(order[1]);
        for (std::size_t n = 0; n < waiters.size(); ++n) {
            if (static_cast<int>(n) != c.killed) ::waitpid(waiters[n], nullptr, 0);
        }
        std::string served;
        char got = 0;
        while (::read(order[0], &got, 1) == 1) served += got;
        ::close(order[0]);
        EXPECT_EQ(served, c.served);
        // The lock file holds the counter alone: one ticket drawn for each till that waited.
        EXPECT_EQ(testing_support::readBytes(path),
                  std::string(c.waiters.size() + 1 < 10 ? "00" : "0") +
                      std::to_string(c.waiters.size() + 1));
    }
}

// What another till, or anyone, may have left in the lock file's bytes never stops a till: a
// counter that is no number starts the queue afresh, a number past the ring is taken round it,
// and a slot already held sends the till to the turn without a place. Asking without waiting
// draws no ticket: the counter stays as it was.
TEST(WriterLock, AnyCounterOrHeldSlotStillLetsTheTillIn) {
    struct Case {
        std::string counter;
        std::chrono::milliseconds limit;
        int heldSlot;  // -1: none
        std::string counterAfter;
    };
    const Case cases[] = {
        {"", std::chrono::minutes(5), -1, "001"},
        {"abc", std::chrono::minutes(5), -1, "001"},
        {std::string("\xff\x00\x31", 3), std::chrono::minutes(5), -1, "001"},
        {"12", std::chrono::minutes(5), -1, "001"},
        {"041", std::chrono::minutes(5), -1, "042"},
        {"999", std::chrono::minutes(5), -1, "232"},
        {"255", std::chrono::minutes(5), -1, "000"},
        {"007", std::chrono::minutes(5), 7, "008"},
        {"abc", std::chrono::milliseconds(0), -1, "abc"},
        {"", std::chrono::milliseconds(0), -1, ""},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        const std::string path = folder.file("DALMO.RWL");
        testing_support::writeBytes(path, c.counter);
        std::optional<ByteHold> slot;
        if (c.heldSlot >= 0) {
            slot.emplace(path, slotOf(c.heldSlot));
            ASSERT_TRUE(slot->held());
        }
        const std::optional<File> got = WriterLock::take(folder.path(), c.limit);
        ASSERT_TRUE(got.has_value()) << c.counter;
        EXPECT_THROW(File::openWriteLocked(path), FileError) << c.counter;
        EXPECT_EQ(testing_support::readBytes(path).substr(0, 3), c.counterAfter) << c.counter;
    }
}

// A till whose limit passes while it waits in the queue (the one before it not served, or the
// holder not letting go) comes back with nothing at its limit and leaves the queue, so that its
// next request, and the tills behind it, are not held up by its old place once those before it
// are gone.
TEST(WriterLock, ALimitPassingInTheQueueEndsTheWaitAndLeavesTheQueue) {
    struct Case {
        bool predecessorStuck;  // else the holder keeps the lock
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        testing_support::TempFolder folder;
        const std::string path = folder.file("DALMO.RWL");
        testing_support::writeBytes(path, "000");
        std::optional<ByteHold> predecessor;
        std::optional<File> holder;
        if (c.predecessorStuck) {
            predecessor.emplace(path, slotOf(255));
            ASSERT_TRUE(predecessor->held());
        } else {
            holder = File::openWriteLocked(path);
        }
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_FALSE(WriterLock::take(folder.path(), std::chrono::milliseconds(150)).has_value());
        const auto waited = std::chrono::steady_clock::now() - asked;
        EXPECT_GE(waited, std::chrono::milliseconds(150));
        EXPECT_LT(waited, std::chrono::milliseconds(150) + testing_support::kLimitSlack);
        EXPECT_FALSE(byteHeld(path, slotOf(0))) << c.predecessorStuck;
        EXPECT_FALSE(byteHeld(path, kTurnByte)) << c.predecessorStuck;
        holder.reset();
        predecessor.reset();
        EXPECT_TRUE(WriterLock::take(folder.path(), std::chrono::minutes(5)).has_value())
            << c.predecessorStuck;
    }
}

}  // namespace
}  // namespace core
