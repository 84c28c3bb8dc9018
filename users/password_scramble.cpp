#include "users/password_scramble.h"

#include <stdexcept>

namespace users {

namespace {
constexpr int kWrap = 255;
}  // namespace

std::string scramblePassword(std::string_view text, int16_t mode) {
    if (mode != kScramble && mode != kUnscramble) {
        throw std::invalid_argument("scramblePassword: mode " + std::to_string(mode));
    }
    std::string result;
    result.reserve(text.size());
    int position = 0;
    for (const char character : text) {
        ++position;
        const int code = static_cast<unsigned char>(character);
        int shifted = mode == kScramble ? code + position : code - position;
        // Passwords have at most ten characters, where one wrap suffices; longer texts wrap on.
        while (shifted > kWrap) shifted -= kWrap;
        while (shifted < 0) shifted += kWrap;
        result.push_back(static_cast<char>(shifted));
    }
    return result;
}

}  // namespace users
