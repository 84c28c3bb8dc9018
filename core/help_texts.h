#pragma once
// The fixed help texts of the entry fields, numbered 1 to 169: what the help line at the bottom
// of a window says about the field that has the focus. Several numbers share a text (2, 10 and
// 23; 22 and 100; 47 and 48) because the fields they stand for do the same thing in different
// windows; 90 is the empty text.

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// The help text of a number as Windows-1252 text; nullopt for a number without a fixed text:
// 8 (the sale window's payment hint stands there), 119, 137 and any number outside 1 to 169.
std::optional<std::string> helpTableText(int16_t helpNumber);

}  // namespace core
