/*
 * Turns the readable message source into checked entries, and those into either the fixed-record
 * message file or the text of a C++ header. parseMessageSource walks the source line by line and
 * hands each field to its own small parser, which trims, checks and throws with the line number.
 * The two builders work on the resulting entries and depend on limits enforced there, such as
 * numbers from 1 and texts that fit their field. Both arrange their output by number, so the order
 * of lines in the source does not matter to them.
 */
#include "resources/message_catalogue.h"

#include <algorithm>
#include <map>

#include "platform/text.h"

namespace resources {
namespace {

// Returns a view into the same characters, so it lives only as long as the source. Only spaces and
// tabs count as blanks; the carriage return is removed by the caller beforehand.
std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The empty case is tested separately because all_of is true for an empty range.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "7" in width 4 becomes three blanks and "7". The min keeps the unsigned subtraction from
// wrapping; a text longer than the width comes back whole, not cut.
std::string rightAligned(std::string_view text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + std::string(text);
}

// The name is written as an enumerator into a C++ header, so only ASCII letters and digits are let
// through, whatever the locale.
bool isName(std::string_view text) {
    const auto letterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return !text.empty() && text.front() >= 'a' && text.front() <= 'z' &&
           std::all_of(text.begin(), text.end(), letterOrDigit);
}

// The name after the number, if any: what the program calls the message.
std::string parseName(std::string_view field, int line) {
    const auto trimmed = trimBlanks(field);
    // Everything after the first blank is taken as the name, so "3 product missing" yields
    // "product missing" and is refused for its inner blank instead of losing a word. Without any
    // blank there is only a number.
    const auto blank = trimmed.find_first_of(" \t");
    if (blank == std::string_view::npos) return {};
    const auto name = trimBlanks(trimmed.substr(blank));
    if (!isName(name))
        throw MessageSourceError(line, "name '" + std::string(name) +
                                           "' is not a word of letters and digits starting with "
                                           "a small letter");
    return std::string(name);
}

// Reads the field up to its first blank and leaves the rest to parseName. At most four digits
// reach stoi, so it cannot overflow, and of the values it returns only zero can fall outside the
// range. Leading zeros are accepted: "0007" is message 7.
int parseNumber(std::string_view field, int line) {
    const auto trimmed = trimBlanks(field);
    const auto digits = trimmed.substr(0, trimmed.find_first_of(" \t"));
    if (!allDigits(digits) || digits.size() > kMessageNumberWidth)
        throw MessageSourceError(
            line, "message number '" + std::string(field) + "' is not a number of 1 to 4 digits");
    const int number = std::stoi(std::string(digits));
    if (number < 1 || number > kHighestMessageNumber)
        throw MessageSourceError(line, "message number " + std::to_string(number) +
                                           " is outside 1.." +
                                           std::to_string(kHighestMessageNumber));
    return number;
}

// The kind stays text and is not normalised, so "04" keeps its zero and would be written that way
// into the record.
std::string parseKind(std::string_view field, int line) {
    const auto digits = trimBlanks(field);
    if (!allDigits(digits) || digits.size() > kMessageKindWidth)
        throw MessageSourceError(
            line, "kind '" + std::string(field) + "' is not a number of 1 or 2 digits");
    return std::string(digits);
}

std::string parseText(std::string_view field, int line) {
    // Leading blanks are kept on purpose: a text may be indented inside its box.
    const auto end = field.find_last_not_of(" \t");
    const auto utf8 = end == std::string_view::npos ? std::string_view{} : field.substr(0, end + 1);
    if (trimBlanks(utf8).empty()) throw MessageSourceError(line, "the text is empty");
    // The cast matters: where char is signed, the bytes of a letter such as "ä" are negative and
    // would pass for control characters.
    if (std::any_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        throw MessageSourceError(line, "the text holds a control character (a tab?)");

    std::string text = platform::toWindows1252(utf8);
    // The conversion silently puts "?" for what Windows-1252 lacks and passes broken UTF-8
    // through; a text that does not come back unchanged would show differently from its source.
    if (platform::toUtf8(text) != utf8)
        throw MessageSourceError(
            line, "the text is not valid UTF-8 or holds a character that Windows-1252 lacks");
    // Measured after the conversion, when each character is one byte: 92 letters "ä" fit although
    // they take 184 bytes in UTF-8.
    if (text.size() > kMessageTextWidth)
        throw MessageSourceError(line, "the text is " + std::to_string(text.size()) +
                                           " characters long in Windows-1252; at most " +
                                           std::to_string(kMessageTextWidth) + " fit");
    return text;
}

}  // namespace

std::vector<MessageEntry> parseMessageSource(std::string_view source) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first line and hide its '#' or spoil its number.
    if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());

    std::vector<MessageEntry> entries;
    std::map<int, int> lineOfNumber;
    std::map<std::string, int> lineOfName;
    int line = 0;
    // Each turn cuts one line off the front of the view. Blank and comment lines are counted too,
    // so reported numbers match what an editor shows, and a last line without a newline is still
    // read.
    while (!source.empty()) {
        ++line;
        const auto newline = source.find('\n');
        auto text = source.substr(0, newline);
        source.remove_prefix(newline == std::string_view::npos ? source.size() : newline + 1);
        // Must come before the fields are parsed, since a carriage return is not a blank here and
        // parseText would refuse it as a control character.
        if (text.ends_with('\r')) text.remove_suffix(1);

        const auto content = trimBlanks(text);
        if (content.empty() || content.front() == '#') continue;

        // Only the first two bars divide the line; later ones belong to the text.
        const auto firstBar = text.find('|');
        const auto secondBar =
            firstBar == std::string_view::npos ? firstBar : text.find('|', firstBar + 1);
        if (secondBar == std::string_view::npos)
            throw MessageSourceError(line, "expected NUMBER|KIND|TEXT");

        MessageEntry entry;
        // The first faulty field decides the error, so a line with several mistakes reports them
        // one at a time, from left to right.
        entry.number = parseNumber(text.substr(0, firstBar), line);
        entry.name = parseName(text.substr(0, firstBar), line);
        entry.kind = parseKind(text.substr(firstBar + 1, secondBar - firstBar - 1), line);
        entry.text = parseText(text.substr(secondBar + 1), line);

        // emplace leaves an existing entry alone, so on a repeat it still gives the line where the
        // number first appeared.
        const auto [earlier, isNew] = lineOfNumber.emplace(entry.number, line);
        if (!isNew)
            throw MessageSourceError(line, "message " + std::to_string(entry.number) +
                                               " is already given on line " +
                                               std::to_string(earlier->second));
        // Unnamed messages are kept out of this map, otherwise the second of them would count as a
        // repeat.
        if (!entry.name.empty()) {
            const auto [named, isNewName] = lineOfName.emplace(entry.name, line);
            if (!isNewName)
                throw MessageSourceError(line, "name " + entry.name + " is already given on line " +
                                                   std::to_string(named->second));
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) throw MessageSourceError(0, "the source holds no messages");
    return entries;
}

// Needs entries within the parser's limits, because fields are copied at fixed offsets without
// further checks. No entries give an empty file.
std::string buildMessageFile(const std::vector<MessageEntry>& entries) {
    int highest = 0;
    for (const auto& entry : entries) highest = std::max(highest, entry.number);

    // Starting from blanks means that gaps and the padding after short texts need no step of their
    // own.
    std::string file(static_cast<std::size_t>(highest) * kMessageRecordSize, ' ');
    // The first pass gives every record its number and line end, including numbers that no entry
    // uses.
    for (int number = 1; number <= highest; ++number) {
        const auto record = file.begin() + (number - 1) * kMessageRecordSize;
        const auto numberText = rightAligned(std::to_string(number), kMessageNumberWidth);
        std::copy(numberText.begin(), numberText.end(), record);
        record[kMessageRecordSize - 2] = '\r';
        record[kMessageRecordSize - 1] = '\n';
    }
    // The second pass fills in the given messages. Message 12 starts at byte 1100, its kind at
    // 1104 and its text at 1106; a full text of 92 bytes ends just before the CR LF at 1198.
    for (const auto& entry : entries) {
        const auto record = file.begin() + (entry.number - 1) * kMessageRecordSize;
        const auto kind = rightAligned(entry.kind, kMessageKindWidth);
        std::copy(kind.begin(), kind.end(), record + kMessageNumberWidth);
        std::copy(entry.text.begin(), entry.text.end(),
                  record + kMessageNumberWidth + kMessageKindWidth);
    }
    return file;
}

std::string buildMessageNumberHeader(const std::vector<MessageEntry>& entries) {
    // Sorts pointers so that the caller's entries are neither copied nor reordered; they are used
    // only until this function returns.
    std::vector<const MessageEntry*> byNumber;
    for (const auto& entry : entries) {
        if (entry.name.empty())
            throw MessageSourceError(0, "message " + std::to_string(entry.number) + " has no name");
        byNumber.push_back(&entry);
    }
    std::sort(byNumber.begin(), byNumber.end(),
              [](const MessageEntry* a, const MessageEntry* b) { return a->number < b->number; });

    // Zero is free for none because the parser accepts no number below 1, and its highest, 9999,
    // fits int16_t.
    std::string header =
        "#pragma once\n"
        "// Made by make_message_numbers from resources/messages.txt, which names each message.\n"
        "\n"
        "#include <cstdint>\n"
        "\n"
        "namespace core {\n"
        "\n"
        "// The numbered messages of DALMO.MSG (core::showMessage); none shows nothing.\n"
        "enum class Message : int16_t {\n"
        "    none = 0,\n";
    for (const MessageEntry* entry : byNumber)
        header += "    " + entry->name + " = " + std::to_string(entry->number) + ",\n";
    header += "};\n\n}  // namespace core\n";
    return header;
}

}  // namespace resources
