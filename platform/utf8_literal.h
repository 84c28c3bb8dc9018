#pragma once
// A literal left in UTF-8 on purpose: a table that w() (platform/text.h) converts where it is
// shown, or a text bound for the terminal or Qt, which take UTF-8. The suffix changes nothing; it
// tells the reader, and the text check tools/check_texts.sh, that the literal is not shown as it
// stands. Every other literal with letters beyond ASCII is converted where it stands (_w).

#include <cstddef>

namespace platform::literals {

constexpr const char* operator""_utf8(const char* text, std::size_t) {
    return text;
}

}  // namespace platform::literals
