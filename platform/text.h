#pragma once
// Text inside the program is 8-bit Windows-1252, as on disk: a std::string whose bytes are the
// characters. Source files are UTF-8; every literal with non-ASCII letters goes through w() or
// the _w literal. Conversion to Unicode happens only at the boundaries (Qt, registry, terminal).

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to Windows-1252. A character that Windows-1252 lacks becomes "?".
std::string toWindows1252(std::string_view utf8);
// Windows-1252 to UTF-8 (the five unassigned bytes map to the C1 controls of the same value).
std::string toUtf8(std::string_view cp1252);

// Windows-1252 upper and lower case (ä->Ä, ö->Ö, å->Å, é->É ...); other bytes unchanged.
char upperChar(char c);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

// A digit 0-9, whatever the locale says of the other bytes.
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Trimming of blanks (space only, as the classic string functions do).
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);
std::string trim(std::string_view text);

// Without any blank or tab, as the classic Val reads a number.
std::string withoutBlanks(std::string_view text);

// Without control bytes (below 32, and 127) but the line ends CR and LF when `keepLineEnds`: a
// text from a file that goes to a printer or a screen sends no command of its own (ESC @, ESC p).
std::string withoutControlBytes(std::string_view text, bool keepLineEnds);

// Fixed-width helpers in the manner of the classic Left/Mid/Right: never throw on short text.
std::string left(std::string_view text, long count);
std::string right(std::string_view text, long count);
// 1-based start, as the classic Mid; count < 0 means to the end.
std::string mid(std::string_view text, long start, long count = -1);

// Leading number of a text as the classic Val does for integers: blanks ignored, no number 0.
long leadingNumber(std::string_view text);
// Leading decimal number (point as separator), blanks ignored; no number 0.
double leadingDecimal(std::string_view text);

inline std::string w(std::string_view utf8) {
    return toWindows1252(utf8);
}

namespace literals {
inline std::string operator""_w(const char* text, std::size_t size) {
    return toWindows1252(std::string_view(text, size));
}
}  // namespace literals

}  // namespace platform
