/*
 * Encodes a card number and its two statuses as a fixed 23-byte record and streams such records to
 * and from disk through one buffer. The reader hands out whole records and refills when less than
 * one is left; the writer gathers records and sends them on in large pieces. Both keep their own
 * running file offset, so an instance serves one pass from front to back.
 */
#include "cards/blacklist_files.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace cards {

namespace {

// 4096 records of 23 bytes make 94208, so a full write buffer ends exactly at a record's end.
constexpr std::size_t kBlacklistBufferRecords = 4096;
constexpr std::size_t kBlacklistBufferBytes = kBlacklistBufferRecords * kBlacklistEntryLength;

}  // namespace

BlacklistEntry BlacklistEntry::of(std::string_view number, char fill, char exact, char range) {
    BlacklistEntry entry;
    // Filling first pads a short number: "1234" with fill '0' becomes 1234 and fifteen zeros.
    // Characters past the 19th are dropped.
    entry.number.fill(fill);
    std::copy_n(number.begin(), std::min(number.size(), kBlacklistNumberLength),
                entry.number.begin());
    entry.exactStatus = exact;
    entry.rangeStatus = range;
    return entry;
}

int compareNumbers(const BlacklistEntry& a, const BlacklistEntry& b) {
    // Digits left-justified to one width sort bytewise in card number order; the statuses take no
    // part.
    return std::memcmp(a.number.data(), b.number.data(), kBlacklistNumberLength);
}

BlacklistEntry lowestBlacklistEnd() {
    return BlacklistEntry::of("", '0', '9', '9');
}

BlacklistEntry highestBlacklistEnd() {
    return BlacklistEntry::of("", '9', '9', '9');
}

std::string blacklistEntryBytes(const BlacklistEntry& entry) {
    std::string bytes(entry.numberText());
    bytes += entry.exactStatus;
    bytes += entry.rangeStatus;
    bytes += "\r\n";
    return bytes;
}

BlacklistReader::BlacklistReader(const std::string& path) {
    const std::string actual = platform::resolvePath(path);
    if (platform::fileExists(actual)) file_.emplace(platform::File::openSharedRead(actual));
}

bool BlacklistReader::fill() {
    if (!file_) return false;
    // A record cut by the buffer's end moves to its front.
    const std::size_t kept = end_ - at_;
    if (buffer_.empty()) buffer_.resize(kBlacklistBufferBytes);
    std::memmove(buffer_.data(), buffer_.data() + at_, kept);
    const std::size_t got =
        file_->readAt(offset_, std::span<char>(buffer_.data() + kept, buffer_.size() - kept));
    offset_ += static_cast<int64_t>(got);
    at_ = 0;
    end_ = kept + got;
    return got > 0;
}

bool BlacklistReader::next(BlacklistEntry& entry) {
    if (end_ - at_ < kBlacklistEntryLength && (!fill() || end_ - at_ < kBlacklistEntryLength)) {
        return false;
    }
    const char* record = buffer_.data() + at_;
    // Reached only with a whole record buffered, so on a false return the caller's entry is
    // unchanged.
    std::copy_n(record, kBlacklistNumberLength, entry.number.begin());
    entry.exactStatus = record[kBlacklistNumberLength];
    entry.rangeStatus = record[kBlacklistNumberLength + 1];
    at_ += kBlacklistEntryLength;
    ++read_;
    return true;
}

BlacklistWriter::BlacklistWriter(const std::string& path)
    : file_(platform::File::open(platform::resolvePath(path), platform::Access::ReadWrite,
                                 platform::Share::DenyWrite, platform::Create::IfMissing)) {
    // The open keeps an existing file's content; without the cut, old records would remain behind
    // a shorter new list.
    file_.truncate(0);
    buffer_.reserve(kBlacklistBufferBytes);
}

void BlacklistWriter::write(const BlacklistEntry& entry) {
    buffer_.insert(buffer_.end(), entry.number.begin(), entry.number.end());
    buffer_.push_back(entry.exactStatus);
    buffer_.push_back(entry.rangeStatus);
    buffer_.push_back('\r');
    buffer_.push_back('\n');
    ++written_;
    if (buffer_.size() >= kBlacklistBufferBytes) flush();
}

void BlacklistWriter::flush() {
    if (buffer_.empty()) return;
    file_.writeAt(offset_, std::span<const char>(buffer_.data(), buffer_.size()));
    offset_ += static_cast<int64_t>(buffer_.size());
    buffer_.clear();
}

void BlacklistWriter::close() {
    // The destructor does not flush, so records still gathered are lost unless this is called.
    flush();
}

}  // namespace cards
