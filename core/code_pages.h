#pragma once
// The DOS code pages of the receipt printers: Windows text turned into what a printer set to
// code page 437 or 850 shows as the same letters. Only the Nordic letters move; the length never
// changes.

#include <string>

namespace core {

// Ä ä Ö ö Å å become the bytes 142 132 153 148 143 134 and the no-break blank (160) a blank;
// every other byte is kept.
std::string ansiToDos(std::string text);

}  // namespace core
