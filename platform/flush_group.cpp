/*
 * Gathers files and folders, then flushes them in two passes over one list. The first pass, on the
 * calling thread, begins each flush and records it in a Begun; the second waits for them side by
 * side. A failure is kept as an exception pointer, in the Begun or in notBegun, and thrown only
 * after the threads are joined.
 */
#include "platform/flush_group.h"

#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

void FlushGroup::add(const File& file) {
    // Keeps the address of the caller's File, so that object must stay in place until run ends.
    members_.push_back({&file, file.path(), false});
}

void FlushGroup::addFile(const std::string& path) {
    members_.push_back({nullptr, path, false});
}

void FlushGroup::addFolder(const std::string& path) {
    members_.push_back({nullptr, path, true});
}

namespace {

// One flush of the group, begun, with what it met once waited for.
struct Begun {
    const File* open = nullptr;
    std::optional<OpenedForFlush> opened;
    std::exception_ptr failure;

    // Catches everything, since an exception leaving a thread's function would end the process.
    void flush() {
        try {
            if (open != nullptr) {
                open->sync();
            } else {
                opened->flush();
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
};

}  // namespace

void FlushGroup::run() {
    // Emptied before anything can throw, so a failed run leaves no members behind either.
    const std::vector<Member> members = std::exchange(members_, {});
    std::vector<Begun> begun;
    begun.reserve(members.size());
    std::exception_ptr notBegun;
    for (const Member& member : members) {
        try {
            if (member.open != nullptr) {
                member.open->beginFlush();
                begun.push_back({member.open, std::nullopt, nullptr});
                continue;
            }
            OpenedForFlush opened = member.folder ? OpenedForFlush::folder(member.path)
                                                  : OpenedForFlush::file(member.path);
            if (opened.descriptor() < 0) continue;  // nothing there to flush
            opened.beginFlush();
            begun.push_back({nullptr, std::move(opened), nullptr});
        } catch (...) {
            notBegun = std::current_exception();
            break;
        }
    }
    {
        // Joined however this block is left: no flush outlives the group.
        std::vector<std::jthread> others;
        others.reserve(begun.size());
        // Starts at 1 because the calling thread takes entry 0: three flushes need two threads.
        // The threads hold references into begun, which must not grow from here on.
        for (std::size_t n = 1; n < begun.size(); ++n) {
            try {
                others.emplace_back([&flush = begun[n]] { flush.flush(); });
            } catch (const std::system_error&) {
                // No thread to be had: waited for here, after the others started.
                begun[n].flush();
            }
        }
        if (!begun.empty()) begun.front().flush();
    }
    for (const Begun& flush : begun) {
        if (flush.failure) std::rethrow_exception(flush.failure);
    }
    if (notBegun) std::rethrow_exception(notBegun);
}

}  // namespace platform
