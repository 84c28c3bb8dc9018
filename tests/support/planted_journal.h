#pragma once
// Rollback journals as anyone who can write the shared folder could lay them there: entries
// written from the journal's layout, with a checksum that holds (it keeps out torn writes, not
// people).

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

// The kinds of entry, by their numbers in the layout.
inline constexpr uint8_t kLengthEntry = 1, kBytesEntry = 2, kRenameEntry = 3, kDeleteEntry = 4,
                         kCommitEntry = 5, kLinkedEntry = 6, kAppendEntry = 7, kTicketEntry = 8,
                         kOwedEntry = 9, kSettledEntry = 10, kOwedMadeEntry = 11, kUnmadeEntry = 12,
                         kOwedDeleteEntry = 13;

// One journal entry as the layout has it: magic "UND1", kind, name, position, data, then FNV-1a
// over all of these.
inline std::string plantedEntry(uint8_t kind, const std::string& name, int64_t position,
                                const std::string& data = {}) {
    std::string out = "UND1";
    const auto put = [&out](auto value) {
        for (std::size_t n = 0; n < sizeof value; ++n)
            out += static_cast<char>((static_cast<uint64_t>(value) >> (8 * n)) & 0xFF);
    };
    out += static_cast<char>(kind);
    put(static_cast<uint32_t>(name.size()));
    out += name;
    put(position);
    put(static_cast<uint32_t>(data.size()));
    out += data;
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : out) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    put(hash);
    return out;
}

}  // namespace testing_support
