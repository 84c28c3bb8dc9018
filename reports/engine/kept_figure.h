#pragma once
// A column's figure kept with the value it shows: a year's lines mostly show the quantity of the
// line before, which is then copied rather than laid again.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace reports::engine {

class KeptFigure {
  public:
    static constexpr std::size_t kWidest = 16;

    // Lays into the `width` characters at `field` what layFresh(field) lays for `value`: copied
    // when the value and the width are those laid last, so `layFresh` must lay the same for them
    // while the figure is kept.
    template <class Lay>
    void lay(char* field, int64_t value, std::size_t width, Lay layFresh) {
        if (width > kWidest) {
            layFresh(field);
            return;
        }
        if (!held_ || value != value_ || width != width_) {
            layFresh(text_.data());
            value_ = value;
            width_ = width;
            held_ = true;
        }
        std::copy_n(text_.data(), width, field);
    }

  private:
    std::array<char, kWidest> text_{};
    int64_t value_ = 0;
    std::size_t width_ = 0;
    bool held_ = false;
};

}  // namespace reports::engine
