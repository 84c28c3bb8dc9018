#include "core/held_changes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace core {

void HeldChanges::cut(int64_t from, int64_t to) {
    auto run = runs_.upper_bound(from);
    if (run != runs_.begin()) --run;
    while (run != runs_.end() && run->first < to) {
        const int64_t start = run->first;
        const int64_t end = start + static_cast<int64_t>(run->second.size());
        if (end <= from) {
            ++run;
            continue;
        }
        std::string bytes = std::move(run->second);
        run = runs_.erase(run);
        if (end > to) {
            runs_.emplace(to, bytes.substr(static_cast<std::size_t>(to - start)));
        }
        if (start < from) {
            bytes.resize(static_cast<std::size_t>(from - start));
            runs_.emplace(start, std::move(bytes));
        }
    }
}

void HeldChanges::write(int64_t offset, std::span<const char> bytes) {
    if (bytes.empty()) return;
    const int64_t end = offset + static_cast<int64_t>(bytes.size());
    length_ = std::max(length_, end);
    // A write inside a run or at its end, short of the next run, changes that run in place: a
    // bracket that writes a file record by record costs the same for its thousandth record as
    // for its first.
    auto next = runs_.upper_bound(offset);
    if (next != runs_.begin()) {
        auto& [start, held] = *std::prev(next);
        const int64_t heldEnd = start + static_cast<int64_t>(held.size());
        if (offset <= heldEnd && (next == runs_.end() || end < next->first)) {
            if (end > heldEnd) held.resize(static_cast<std::size_t>(end - start));
            std::copy(bytes.begin(), bytes.end(),
                      held.begin() + static_cast<std::ptrdiff_t>(offset - start));
            return;
        }
    }
    cut(offset, end);
    // Joined with the runs it touches, so that a file appended record by record stays one run.
    std::string joined(bytes.begin(), bytes.end());
    next = runs_.lower_bound(end);
    if (next != runs_.end() && next->first == end) {
        joined += next->second;
        runs_.erase(next);
    }
    auto before = runs_.lower_bound(offset);
    if (before != runs_.begin()) {
        --before;
        if (before->first + static_cast<int64_t>(before->second.size()) == offset) {
            before->second += joined;
            return;
        }
    }
    runs_.emplace(offset, std::move(joined));
}

void HeldChanges::truncate(int64_t length) {
    cut(length, std::max(length, length_));
    cutAt_ = std::min(cutAt_, length);
    length_ = length;
}

std::size_t HeldChanges::overlay(int64_t offset, std::span<char> buffer, std::size_t stored) const {
    const int64_t end = std::min(offset + static_cast<int64_t>(buffer.size()), length_);
    if (end <= offset) return 0;
    const auto count = static_cast<std::size_t>(end - offset);
    // What the disk does not hold for the file (past its end, or cut away) reads as zeros.
    const int64_t validStored = std::min<int64_t>(offset + static_cast<int64_t>(stored), cutAt_);
    const auto keep = static_cast<std::size_t>(
        std::clamp<int64_t>(validStored - offset, 0, static_cast<int64_t>(count)));
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(keep),
              buffer.begin() + static_cast<std::ptrdiff_t>(count), '\0');
    auto run = runs_.upper_bound(offset);
    if (run != runs_.begin()) --run;
    for (; run != runs_.end() && run->first < end; ++run) {
        const int64_t runEnd = run->first + static_cast<int64_t>(run->second.size());
        const int64_t from = std::max(offset, run->first);
        const int64_t to = std::min(end, runEnd);
        if (from >= to) continue;
        std::memcpy(buffer.data() + (from - offset), run->second.data() + (from - run->first),
                    static_cast<std::size_t>(to - from));
    }
    return count;
}

}  // namespace core
