#pragma once
// A file's changes kept in memory until they are written out together: bytes written at
// positions, and cuts of the file's length. Reads and the length see them laid over the file as
// it is on disk, so a write bracket that holds its changes back reads its own writes.

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace core {

class HeldChanges {
  public:
    // `storedLength`: the file's length on disk when the first change is held.
    explicit HeldChanges(int64_t storedLength)
        : storedLength_(storedLength), cutAt_(storedLength), length_(storedLength) {}

    void write(int64_t offset, std::span<const char> bytes);
    void truncate(int64_t length);

    // The length the file has with the changes.
    int64_t length() const { return length_; }
    int64_t storedLength() const { return storedLength_; }
    // The shortest length the file was cut to: the disk's bytes from there on are not the file's.
    int64_t cutAt() const { return cutAt_; }
    // The bytes written, by position; apart and in order.
    const std::map<int64_t, std::string>& runs() const { return runs_; }

    // `buffer` holds the `stored` bytes read from the disk at offset; lays the changes over them
    // and returns how many bytes the file has there.
    std::size_t overlay(int64_t offset, std::span<char> buffer, std::size_t stored) const;

  private:
    // Removes what the runs hold of [from, to), keeping their parts outside it.
    void cut(int64_t from, int64_t to);

    int64_t storedLength_;
    int64_t cutAt_;
    int64_t length_;
    std::map<int64_t, std::string> runs_;
};

}  // namespace core
