#pragma once
// A String*n field of a record: exactly n bytes of Windows-1252 text, left-justified and padded
// with blanks. Assigning a longer text cuts it, a shorter one is padded, as fixed-length strings
// always behaved.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

template <std::size_t N>
class FixedString {
  public:
    static constexpr std::size_t kSize = N;

    constexpr FixedString() : bytes_{} { bytes_.fill(' '); }
    constexpr FixedString(std::string_view text) { assign(text); }  // NOLINT: reads like a field
    FixedString& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    constexpr void assign(std::string_view text) {
        bytes_.fill(' ');
        std::copy_n(text.begin(), std::min(N, text.size()), bytes_.begin());
    }
    // All n bytes, padding included.
    std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }
    std::string_view view() const { return std::string_view(bytes_.data(), N); }
    // Without the trailing blanks.
    std::string trimmed() const {
        const auto v = view();
        const auto last = v.find_last_not_of(' ');
        return last == std::string_view::npos ? std::string() : std::string(v.substr(0, last + 1));
    }
    bool isBlank() const { return view().find_first_not_of(' ') == std::string_view::npos; }
    // The text as a reader takes it: without the trailing blanks, and empty for a field of a
    // record never written, whose bytes are still zero.
    std::string text() const {
        return view().find_first_not_of('\0') == std::string_view::npos ? std::string() : trimmed();
    }

    char* data() { return bytes_.data(); }
    const char* data() const { return bytes_.data(); }
    constexpr std::size_t size() const { return N; }

    bool operator==(const FixedString&) const = default;
    auto operator<=>(const FixedString& other) const { return view() <=> other.view(); }

  private:
    std::array<char, N> bytes_;
};

}  // namespace platform
