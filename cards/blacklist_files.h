#pragma once
// The record files of the card blacklist: DALMO.012, the increment files DALMO.@nn of the bank's
// blocks and the work files of an import. Each is a run of 23-byte text records (the card number
// left-justified in 19 characters, the status of exactly that number, the status of every number
// above it up to the next record, CR LF), ascending by number, read and written front to back
// through a buffer: a list of a million cards is never held in memory.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace cards {

inline constexpr std::size_t kBlacklistNumberLength = 19;
inline constexpr std::size_t kBlacklistEntryLength = 23;

struct BlacklistEntry {
    std::array<char, kBlacklistNumberLength> number{};
    char exactStatus = '9';
    // In a block file before its merge: the range mark, '1' a range begins here, else '0'.
    char rangeStatus = '9';

    std::string_view numberText() const { return {number.data(), number.size()}; }
    // The number cut or filled with `fill` to 19 characters.
    static BlacklistEntry of(std::string_view number, char fill, char exact, char range);
    bool operator==(const BlacklistEntry&) const = default;
};

// Orders entries by their numbers.
int compareNumbers(const BlacklistEntry& a, const BlacklistEntry& b);

// The two records that begin and end every full list: 19 "0" and 19 "9", statuses "9" "9".
BlacklistEntry lowestBlacklistEnd();
BlacklistEntry highestBlacklistEnd();
std::string blacklistEntryBytes(const BlacklistEntry& entry);

// Reads a record file front to back; a missing file reads as empty, a torn last record is left
// out. Throws platform::FileError.
class BlacklistReader {
  public:
    explicit BlacklistReader(const std::string& path);
    // False at the end.
    bool next(BlacklistEntry& entry);
    int64_t read() const { return read_; }

  private:
    bool fill();
    std::optional<platform::File> file_;
    int64_t offset_ = 0;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    int64_t read_ = 0;
};

// Writes a record file anew, front to back; the records are on the file after close(). Throws
// platform::FileError.
class BlacklistWriter {
  public:
    explicit BlacklistWriter(const std::string& path);
    void write(const BlacklistEntry& entry);
    void close();
    int64_t written() const { return written_; }

  private:
    void flush();
    platform::File file_;
    int64_t offset_ = 0;
    std::vector<char> buffer_;
    int64_t written_ = 0;
};

}  // namespace cards
