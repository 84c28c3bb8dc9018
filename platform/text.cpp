/*
 * Converts between UTF-8 and one-byte Windows-1252 text, and changes case, trims, cuts and reads
 * numbers in the latter. Both directions of the conversion rest on the kHigh table: codePointOf
 * indexes it by byte, byteOf searches it for the code point. The string functions take one byte as
 * one character, so UTF-8 has to go through toWindows1252 before it is cut or changed in case. No
 * state is kept between calls.
 */
#include "platform/text.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

// Unicode code points of the bytes 0x80..0x9F of Windows-1252; the five unassigned bytes map to
// the C1 control of the same value so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

// Inverse of codePointOf, or -1 when Windows-1252 has no such character. The position in kHigh is
// the byte less 0x80, so the order of the table carries meaning: 0x20AC stands first and gives
// 0x80.
int byteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// Each continuation byte carries six bits, the highest first. 0x20AC (€) takes the three-byte
// branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Count of continuation bytes the lead calls for; 0x80..0xBF cannot start a character and
        // gives -1.
        int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) {
            // A stray continuation byte or a cut sequence: not UTF-8, keep the byte as it is.
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The mask drops the length marker: 0x1F, 0x0F or 0x07 for one, two or three continuation
        // bytes. For C3 A9 (é) that leaves 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only the lead is kept and the bytes after it are read afresh, so a plain letter behind
        // it is not swallowed: E4 followed by "ab" comes out as the same three bytes.
        if (!valid) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const int byte = byteOf(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += extra + 1;
    }
    return out;
}

std::string toUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
    return out;
}

// Capitals lie 32 below their small letters in both ranges. ÷ (0xF7) is left out because 32 less
// is ×, and ß (0xDF) falls outside the range.
char upperChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    // à..þ except ÷ map to À..Þ; š œ ž ÿ have their own capitals.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
        case 0x9A:
            return static_cast<char>(0x8A);
        case 0x9C:
            return static_cast<char>(0x8C);
        case 0x9E:
            return static_cast<char>(0x8E);
        case 0xFF:
            return static_cast<char>(0x9F);
        default:
            return c;
    }
}

// Mirror of upperChar: here × (0xD7) is left out, as 32 more would make it ÷.
static char lowerChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
        case 0x8A:
            return static_cast<char>(0x9A);
        case 0x8C:
            return static_cast<char>(0x9C);
        case 0x8E:
            return static_cast<char>(0x9E);
        case 0x9F:
            return static_cast<char>(0xFF);
        default:
            return c;
    }
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperChar(c);
    return out;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerChar(c);
    return out;
}

std::string trimLeft(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // An empty text or one of blanks alone finds npos, and substr(npos) would throw.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trimRight(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string left(std::string_view text, long count) {
    // A negative count cast to size_t would be huge and return the whole text; a count past the
    // end is cut by substr.
    if (count <= 0) return {};
    return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string right(std::string_view text, long count) {
    if (count <= 0) return {};
    const auto n = static_cast<std::size_t>(count);
    // Compared first because size() - n would wrap round for a count longer than the text.
    return n >= text.size() ? std::string(text) : std::string(text.substr(text.size() - n));
}

std::string mid(std::string_view text, long start, long count) {
    // Checked before the subtraction and the cast, so substr never gets a position past the end,
    // which would throw.
    if (start < 1 || static_cast<std::size_t>(start) > text.size()) return {};
    const auto from = static_cast<std::size_t>(start - 1);
    if (count < 0) return std::string(text.substr(from));
    return std::string(text.substr(from, static_cast<std::size_t>(count)));
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

std::string withoutControlBytes(std::string_view text, bool keepLineEnds) {
    std::string out;
    for (const char c : text) {
        // Unsigned, since ä and the other bytes from 0x80 up would be negative in a signed char
        // and fall below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        const bool lineEnd = c == '\r' || c == '\n';
        if ((byte >= 0x20 && byte != 0x7F) || (keepLineEnds && lineEnd)) out += c;
    }
    return out;
}

long leadingNumber(std::string_view text) {
    const std::string digits = withoutBlanks(text);
    // strtol reads a sign and stops at the first byte that is no digit. " 1 2x" is "12x" by now
    // and gives 12; a number too large for long is held at its limit.
    return std::strtol(digits.c_str(), nullptr, 10);
}

double leadingDecimal(std::string_view text) {
    const std::string s = withoutBlanks(text);
    // Only sign, digits and one point: strtod would also take exponents, hex and locale commas.
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) number += s[i++];
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            number += s[i];
        } else if (s[i] == '.' && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    double value = 0;
    double scale = 1;
    bool after = false;
    for (char c : number) {
        if (c == '.') {
            after = true;
        } else if (c >= '0' && c <= '9') {
            // scale shrinks before it is used, so the first digit after the point counts tenths:
            // 12.50 is 12 + 5 * 0.1 + 0 * 0.01.
            if (after) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        }
    }
    return !number.empty() && number[0] == '-' ? -value : value;
}

}  // namespace platform
