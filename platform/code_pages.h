#pragma once
// The text encodings the till meets at its edges, converted for the Nordic letters that shop texts
// use: the DOS code pages 437 and 850 of outside import files and of receipt printers, and the
// Finnish-Swedish 7-bit variant in which the card terminal hands over its receipt texts. Every
// other byte stays as it is and the length never changes.

#include <string>
#include <string_view>

namespace platform {

// DOS 437/850 to Windows-1252: Ä ä Ö ö Å å and é.
std::string dosToAnsi(std::string_view text);
// Windows-1252 to DOS 437/850 for printers: Ä ä Ö ö Å å, and the no-break space to a blank. "é"
// stays, as the printers' tables differ there.
std::string ansiToDos(std::string_view text);
// The 7-bit national letters "[", "\", "]", "{", "|", "}" to Ä Ö Å ä ö å.
std::string sevenBitToAnsi(std::string_view text);

// Whether a byte is a character of Windows-1252 text: no control byte, DEL nor one of the five
// bytes the code page leaves unassigned.
bool isWindows1252Text(char byte);

}  // namespace platform
