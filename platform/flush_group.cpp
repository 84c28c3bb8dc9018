#include "platform/flush_group.h"

#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

void FlushGroup::add(const File& file) {
    members_.push_back({&file, file.path(), false});
}

void FlushGroup::addFile(const std::string& path) {
    members_.push_back({nullptr, path, false});
}

void FlushGroup::addFolder(const std::string& path) {
    members_.push_back({nullptr, path, true});
}

namespace {

// One flush of the group, numbered, with what it met.
struct Numbered {
    const File* open = nullptr;
    std::optional<OpenedForFlush> opened;
    std::exception_ptr failure;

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
    const std::vector<Member> members = std::exchange(members_, {});
    std::vector<Numbered> numbered;
    numbered.reserve(members.size());
    std::exception_ptr notOpened;
    for (const Member& member : members) {
        Numbered flush{member.open, std::nullopt, nullptr};
        try {
            if (member.open == nullptr) {
                flush.opened.emplace(member.folder ? OpenedForFlush::folder(member.path)
                                                   : OpenedForFlush::file(member.path));
            }
        } catch (...) {
            notOpened = std::current_exception();
            break;
        }
        const int descriptor =
            member.open != nullptr ? member.open->descriptor() : flush.opened->descriptor();
        if (descriptor < 0) continue;  // nothing there to flush
        noxwin_flush_numbered(descriptor);
        numbered.push_back(std::move(flush));
    }
    {
        // Joined however this block is left: no flush outlives the group.
        std::vector<std::jthread> others;
        others.reserve(numbered.size());
        for (std::size_t n = 1; n < numbered.size(); ++n) {
            try {
                others.emplace_back([&flush = numbered[n]] { flush.flush(); });
            } catch (const std::system_error&) {
                // No thread to be had: made here, after the others started.
                numbered[n].flush();
            }
        }
        if (!numbered.empty()) numbered.front().flush();
    }
    for (const Numbered& flush : numbered) {
        if (flush.failure) std::rethrow_exception(flush.failure);
    }
    if (notOpened) std::rethrow_exception(notOpened);
}

}  // namespace platform
