#pragma once
// Texts laid out in columns of a fixed width, as lists and printed pages show them.

#include <cstddef>
#include <string>

namespace testing_support {

// A blank row and the two rules of a 38-column receipt or settlement.
inline const std::string kBlankRow(38, ' ');
inline const std::string kDoubleRuleRow = " ==================================== ";
inline const std::string kSingleRuleRow = " ------------------------------------ ";

// Cut or filled with blanks to the width.
inline std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Right-aligned in the width; a longer text stays whole.
inline std::string rightIn(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace testing_support
