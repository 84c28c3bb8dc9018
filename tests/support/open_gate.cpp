/*
 * Holds back the first open that one process makes in a folder until a callback has run, by means
 * of fanotify permission events. The constructor sets up the group and a stop pipe and starts a
 * thread; watch() answers the opens until the destructor closes the pipe's write end. When the
 * setup fails, notify_ stays at -1, whyNot_ holds the reason and no thread runs.
 */
#include "tests/support/open_gate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace testing_support {

OpenGate::OpenGate(const std::string& folder, pid_t process, std::function<void()> whileHeld)
    : process_(process), whileHeld_(std::move(whileHeld)) {
    notify_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (notify_ < 0) {
        whyNot_ = std::string("fanotify_init: ") + std::strerror(errno);
        return;
    }
    // FAN_EVENT_ON_CHILD takes in the files directly in the folder, not those of its subfolders.
    if (::fanotify_mark(notify_, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                        folder.c_str()) != 0 ||
        ::pipe2(stop_, O_CLOEXEC) != 0) {
        whyNot_ = "fanotify_mark " + folder + ": " + std::strerror(errno);
        ::close(notify_);
        notify_ = -1;
        return;
    }
    watcher_ = std::thread([this] { watch(); });
}

OpenGate::~OpenGate() {
    if (notify_ < 0) return;
    ::close(stop_[1]);
    watcher_.join();
    ::close(stop_[0]);
    // Closing the group answers every open still waiting with "allowed".
    ::close(notify_);
}

void OpenGate::watch() {
    for (;;) {
        pollfd wanted[2] = {{notify_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(wanted, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Closing the write end shows up here as a hang-up, not as data, so any event on the pipe
        // counts as the stop.
        if (wanted[1].revents != 0) return;
        alignas(fanotify_event_metadata) char buffer[4096];
        const ssize_t got = ::read(notify_, buffer, sizeof buffer);
        if (got <= 0) continue;
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
        for (ssize_t left = got; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
            // The callback runs on this thread before the answer is written, and that is what
            // holds the open. It must not open anything in the folder itself: that open would wait
            // for this same thread.
            if (event->pid == process_ && !held_) {
                whileHeld_();
                held_ = true;
            }
            // An open left unanswered waits until the group is closed, which lets it go on.
            const fanotify_response answer{event->fd, FAN_ALLOW};
            if (::write(notify_, &answer, sizeof answer) != sizeof answer)
                ADD_FAILURE() << "fanotify answer: " << std::strerror(errno);
            // Each event brings a descriptor of the opened file that this process owns, so it is
            // closed once the answer is given.
            if (event->fd >= 0) ::close(event->fd);
        }
    }
}

}  // namespace testing_support
