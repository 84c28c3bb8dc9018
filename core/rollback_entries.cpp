/*
 * Turns journal entries into checksummed bytes and back. appendEntry adds one entry to a buffer,
 * and readEntries walks such bytes from the start, stopping at the first entry that does not hold.
 * splitJournal takes the list it returns and parts the work still owed from the bracket after it.
 * Nothing here touches the disk or keeps state between calls.
 */
#include "core/rollback_entries.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace core::rollback_internal {

namespace {

// Each entry: magic, kind, name, position, data, checksum of all that comes before it.
constexpr uint32_t kMagic = 0x31444E55;  // "UND1"

// FNV-1a in 64 bits. Another hash would make the journals already on disk read as garbled.
uint64_t checksum(const char* bytes, std::size_t size) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t n = 0; n < size; ++n) {
        // Without the cast, a signed char above 0x7F would spread its sign over the upper bits.
        hash ^= static_cast<unsigned char>(bytes[n]);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

template <class T>
void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T>
bool take(const std::string& in, std::size_t& at, T& value) {
    // `at` never passes the end, so the subtraction cannot wrap.
    if (in.size() - at < sizeof(T)) return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

bool takeText(const std::string& in, std::size_t& at, std::string& text) {
    uint32_t size = 0;
    // The size is held against the bytes left before any are copied, as a garbled one may claim up
    // to 4 GB.
    if (!take(in, at, size) || in.size() - at < size) return false;
    text.assign(in, at, size);
    at += size;
    return true;
}

}  // namespace

void appendEntry(std::string& out, const Entry& entry) {
    const std::size_t start = out.size();
    put(out, kMagic);
    put(out, static_cast<uint8_t>(entry.kind));
    put(out, static_cast<uint32_t>(entry.name.size()));
    out += entry.name;
    put(out, entry.position);
    put(out, static_cast<uint32_t>(entry.data.size()));
    out += entry.data;
    // Counted from `start`, since `out` may already hold other entries. With no name or data an
    // entry takes 29 bytes: 4+1+4+8+4, and 8 here.
    put(out, checksum(out.data() + start, out.size() - start));
}

std::vector<Entry> readEntries(const std::string& bytes) {
    std::vector<Entry> entries;
    std::size_t at = 0;
    for (;;) {
        const std::size_t start = at;
        uint32_t magic = 0;
        uint8_t kind = 0;
        uint64_t check = 0;
        Entry entry;
        if (!take(bytes, at, magic) || magic != kMagic || !take(bytes, at, kind) ||
            !takeText(bytes, at, entry.name) || !take(bytes, at, entry.position) ||
            !takeText(bytes, at, entry.data)) {
            break;
        }
        const std::size_t end = at;
        // A new kind past OwedDelete must move the upper bound, or reading stops at its first
        // entry.
        if (!take(bytes, at, check) || check != checksum(bytes.data() + start, end - start) ||
            kind < static_cast<uint8_t>(Kind::Length) ||
            kind > static_cast<uint8_t>(Kind::OwedDelete)) {
            break;
        }
        entry.kind = static_cast<Kind>(kind);
        entry.end = at;
        entries.push_back(std::move(entry));
    }
    return entries;
}

Journal splitJournal(std::vector<Entry> entries) {
    Journal journal;
    const auto isSettled = [](const Entry& entry) { return entry.kind == Kind::Settled; };
    const auto settled = std::find_if(entries.rbegin(), entries.rend(), isSettled);
    if (settled != entries.rend()) {
        const auto last = std::prev(settled.base());
        const auto previous = std::find_if(std::next(settled), entries.rend(), isSettled);
        // Owed work older than the previous Settled is dropped: in Owed A, Settled, Owed B,
        // Settled, Append, only B is owed and the Append is the bracket. With one Settled, the
        // walk starts at the first entry.
        for (auto entry = previous.base(); entry != last; ++entry) {
            if (entry->kind == Kind::Owed || entry->kind == Kind::OwedMade ||
                entry->kind == Kind::OwedDelete) {
                journal.owed.push_back(*entry);
            }
        }
        journal.settledEnd = last->end;
        journal.bracket.assign(std::next(last), entries.end());
    } else {
        journal.bracket = entries;
    }
    journal.all = std::move(entries);
    return journal;
}

// The two are joined as they stand, so `folder` must end with its slash.
std::string pathOf(const std::string& folder, const std::string& name) {
    return !name.empty() && name.front() == '/' ? name : folder + name;
}

std::string relativeName(const std::string& folder, const std::string& path) {
    return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

// Keeps the closing slash; without any slash, npos + 1 wraps to 0 and the result is empty.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
}

bool hasCommitMark(const std::vector<Entry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const Entry& e) { return e.kind == Kind::Commit; });
}

int64_t endOfEntries(const Journal& found) {
    return found.all.empty() ? 0 : static_cast<int64_t>(found.all.back().end);
}

}  // namespace core::rollback_internal
