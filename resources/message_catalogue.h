#pragma once
// The message file DALMO.MSG and its readable source.
//
// The till shows a condition by number alone and reads the text from the message file: one
// fixed 100-byte record per number, record n (from 1) being message n, so that a number leads
// straight to its record. The texts are kept in a UTF-8 source of lines "NUMBER|KIND|TEXT" and
// turned into the file at build time; everything that could make a record wrong is refused
// here, with the line named, so that a bad file never ships.

#include <cstddef>
#include <stdexcept>

#include <string>
#include <string_view>
#include <vector>
#include "resources/source_tool.h"

namespace resources {

inline constexpr std::size_t kMessageRecordSize = 100;
inline constexpr std::size_t kMessageNumberWidth = 4;
inline constexpr std::size_t kMessageKindWidth = 2;
inline constexpr std::size_t kMessageTextWidth = 92;
inline constexpr int kHighestMessageNumber = 9999;  // what the 4-character number field holds

struct MessageEntry {
    int number = 0;
    std::string kind;  // one or two digits, as written in the source
    std::string text;  // Windows-1252, trailing blanks removed
    std::string name = {};  // what the program calls it (core::Message); may be left out
};

// A source that cannot become a message file. line() is the 1-based source line at fault, or 0
// when the fault is in the source as a whole.
class MessageSourceError : public SourceError {
  public:
    using SourceError::SourceError;
};

// Reads the UTF-8 source. The number may be followed by blanks and the message's name, a word
// of letters and digits starting with a small letter ("3 productNotInRegister|16|..."). Blank lines
// and lines whose first non-blank character is '#' are skipped. Throws MessageSourceError for a
// malformed line, a number outside 1..9999 or given twice, a kind that is not one or two digits, an
// empty text, a text with control characters or characters that Windows-1252 lacks, a text longer
// than 92 bytes in Windows-1252, a name that is no such word or is given twice, and a source
// without any message. Entries come back in source order.
std::vector<MessageEntry> parseMessageSource(std::string_view source);

// The bytes of the message file: records 1 to the highest number given. Every record carries
// its number right-aligned and CR LF; a number without an entry has blank kind and text.
std::string buildMessageFile(const std::vector<MessageEntry>& entries);

// The header core/message_numbers.h: the enum core::Message naming every message by its number,
// so that the program and DALMO.MSG share one source. Throws MessageSourceError for a message
// without a name.
std::string buildMessageNumberHeader(const std::vector<MessageEntry>& entries);

}  // namespace resources
