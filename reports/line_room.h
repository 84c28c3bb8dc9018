#pragma once
// Fixed room a listing line's columns are laid into before they join the report text in one
// piece: a year's lines would otherwise pay the text's length checks for every column. The room
// holds more than a report line; what finds no room is dropped, as the text cuts a line at its
// width anyway.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/log_record.h"
#include "platform/fixed_string.h"

namespace reports {

class LineRoom {
  public:
    static constexpr std::size_t kRoom = 256;

    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {bytes_.data(), size_}; }

    void put(char c) {
        if (size_ < kRoom) bytes_[size_++] = c;
    }
    void put(std::string_view text) {
        const std::size_t n = std::min(text.size(), kRoom - size_);
        std::copy_n(text.data(), n, bytes_.data() + size_);
        size_ += n;
    }
    // A field of a record whole: its fixed length copied at once rather than measured.
    template <std::size_t N>
    void put(const platform::FixedString<N>& field) {
        if (N > kRoom - size_) {
            put(field.view());
            return;
        }
        std::memcpy(bytes_.data() + size_, field.data(), N);
        size_ += N;
    }
    // The blanks the room ends with dropped.
    void trimRight() {
        while (size_ > 0 && bytes_[size_ - 1] == ' ') --size_;
    }
    // Blanks up to column `width`, or the room cut back to it.
    void padTo(std::size_t width) {
        const std::size_t to = std::min(width, kRoom);
        if (to > size_) std::fill(bytes_.data() + size_, bytes_.data() + to, ' ');
        size_ = to;
    }
    // The next `width` characters, for a caller to lay a column into; null when they do not fit
    // (the column is past any report line's end).
    char* field(std::size_t width) {
        if (width > kRoom - size_) return nullptr;
        char* const at = bytes_.data() + size_;
        size_ += width;
        return at;
    }

  private:
    std::array<char, kRoom> bytes_{};
    std::size_t size_ = 0;
};

// "M", the voucher, "-" and the line number that a journal line's row begins with.
inline void putVoucherMark(LineRoom& room, const core::LogRecord& line) {
    room.put('M');
    room.put(line.voucherNumber);
    room.put('-');
    room.put(line.lineNumber);
}

}  // namespace reports
