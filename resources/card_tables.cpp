/*
 * Checks a card table's source lines and joins them into the contents of the shipped file.
 * buildCardTable reads the lines, runs the checker for the requested table and only then assembles
 * the output, so a faulty source gives an exception and no partial file. The checkers share no
 * state and stop at the first fault, reported as a TableSourceError with its source line number.
 */
#include "resources/card_tables.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/text.h"

namespace resources {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}
// Columns from 1, as the table layouts count them; past the end of a line they are blank.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
    // Padding a copy keeps substr in range on short lines: columns("45", 1, 10) is "45" and eight
    // blanks, and the caller's line is unchanged. first must be at least 1, as 0 would wrap
    // around.
    std::string padded = line;
    if (padded.size() < last) padded.resize(last, ' ');
    return padded.substr(first - 1, last - first + 1);
}

std::vector<SourceLine> readLines(std::string_view source) {
    try {
        return readSourceLines(source, "table");
    } catch (const SourceError& error) {
        // The line number and message are kept; only the type changes, so reading faults and
        // layout faults reach the caller as one type.
        throw TableSourceError(error.line(), error.what());
    }
}

void checkBlacklist(const std::vector<SourceLine>& lines) {
    constexpr std::size_t kNumberWidth = 19;
    const std::string first(kNumberWidth, '0');
    const std::string last(kNumberWidth, '9');
    std::string previous;
    for (const auto& line : lines) {
        const std::string& text = line.text;
        if (text.size() != kNumberWidth + 2)
            throw TableSourceError(line.number, "a blacklist line is 19 digits and two statuses");
        const std::string cardNumber = text.substr(0, kNumberWidth);
        if (!std::all_of(cardNumber.begin(), cardNumber.end(), isDigit))
            throw TableSourceError(line.number, "the card number is not 19 digits");
        for (const char status : text.substr(kNumberWidth)) {
            if (std::string_view("01239").find(status) == std::string_view::npos)
                throw TableSourceError(line.number, "a status is one of 0, 1, 2, 3 and 9");
        }
        // Both numbers have 19 digits, so text order is numeric order. Equality is refused too,
        // which rules out a card number given twice.
        if (!previous.empty() && cardNumber <= previous)
            throw TableSourceError(line.number, "card numbers must ascend");
        previous = cardNumber;
    }
    const std::string& head = lines.front().text;
    const std::string& tail = lines.back().text;
    if (head != first + "99")
        throw TableSourceError(lines.front().number, "the list begins with 19 \"0\" and \"99\"");
    if (tail != last + "99" || lines.size() < 2)
        throw TableSourceError(lines.back().number, "the list ends with 19 \"9\" and \"99\"");
}

void checkBankCodes(const std::vector<SourceLine>& lines) {
    std::set<std::string> codes;
    for (const auto& line : lines) {
        const std::string& text = line.text;
        // Code 2, separator 2 and name 1 to 25 make 5 to 29 characters. The length is tested
        // first, which keeps substr(2, 2) in range.
        if (text.size() < 5 || text.size() > 29 || text.substr(2, 2) != ": ")
            throw TableSourceError(line.number,
                                   "a bank code line is CODE, \": \" and a name of "
                                   "1 to 25 characters");
        const std::string code = text.substr(0, 2);
        if (!std::all_of(code.begin(), code.end(),
                         [](char c) { return isDigit(c) || (c >= 'A' && c <= 'Z'); }))
            throw TableSourceError(line.number, "a code is two digits or capital letters");
        if (isBlank(text.substr(4))) throw TableSourceError(line.number, "the name is empty");
        if (!codes.insert(code).second)
            throw TableSourceError(line.number, "the code " + code + " is given twice");
    }
}

void checkCardRange(const SourceLine& line) {
    const std::string& text = line.text;
    const auto fail = [&](const std::string& reason) {
        throw TableSourceError(line.number, reason);
    };
    if (text.size() > 70) fail("a card range line has at most 70 columns");
    const std::string prefix = platform::trimRight(columns(text, 1, 10));
    // Column 10 is read with the prefix so that a tenth digit shows as a length of 10. A blank
    // before or among the digits fails the digit test.
    if (prefix.empty() || prefix.size() > 9 || !std::all_of(prefix.begin(), prefix.end(), isDigit))
        fail("columns 1-9 hold the card prefix: 1 to 9 digits, then blanks");
    if (isBlank(columns(text, 11, 42))) fail("columns 11-42 hold the card name");
    const std::string usages = platform::trimRight(columns(text, 46, 51));
    // "13" passes; "31" is unsorted, "11" repeats a digit and "1 3" holds a blank. No usage at all
    // is accepted, and then all three connection codes must be blank.
    if (!isBlank(columns(text, 43, 45)) || usages.find(' ') != std::string::npos ||
        !std::is_sorted(usages.begin(), usages.end()) ||
        std::adjacent_find(usages.begin(), usages.end()) != usages.end() ||
        usages.find_first_not_of("123") != std::string::npos)
        fail("columns 46-51 hold the usage digits 1, 2 and 3, ascending and left-justified");
    if (columns(text, 52, 52) != "K" && columns(text, 52, 52) != " ")
        fail("column 52 is \"K\" or blank");
    if (columns(text, 54, 54) != "X" && columns(text, 54, 54) != " ")
        fail("column 54 is \"X\" or blank");
    for (const std::size_t unused : {53u, 55u, 58u, 61u}) {
        if (!isBlank(columns(text, unused, unused))) fail("columns 53, 55, 58 and 61 are blank");
    }
    if (!isBlank(columns(text, 64, 70))) fail("columns 64-70 are blank");
    for (int usage = 1; usage <= 3; ++usage) {
        // Usages 1, 2 and 3 have their codes in columns 56-57, 59-60 and 62-63. With usages "13"
        // the first and last pairs must be filled and 59-60 blank; one non-blank character is
        // enough to fill a pair.
        const std::size_t at = 53 + 3 * static_cast<std::size_t>(usage);
        const bool ticked = usages.find(static_cast<char>('0' + usage)) != std::string::npos;
        if (ticked == isBlank(columns(text, at, at + 1)))
            fail("the connection code of usage " + std::to_string(usage) + " (columns " +
                 std::to_string(at) + "-" + std::to_string(at + 1) +
                 ") is given exactly when the usage is");
    }
}

void checkCardRanges(const std::vector<SourceLine>& lines) {
    std::string previous;
    for (const auto& line : lines) {
        checkCardRange(line);
        // The card check keeps the last line whose prefix begins the card number: a prefix must
        // come before its longer extensions.
        const std::string key = columns(line.text, 1, 10);
        // A blank sorts before the digits, so "45" padded to 10 columns precedes "4571", while "5"
        // comes after both. A repeated prefix is refused as well.
        if (!previous.empty() && key <= previous)
            throw TableSourceError(line.number, "lines must ascend by their first 10 columns");
        previous = key;
    }
}

}  // namespace

CardTable cardTableNamed(std::string_view extension) {
    if (extension == "vro") return CardTable::Blacklist;
    if (extension == "ltu") return CardTable::BankCodes;
    if (extension == "kty") return CardTable::CardRanges;
    throw std::invalid_argument("no card table " + std::string(extension));
}

std::string buildCardTable(CardTable table, std::string_view source) {
    const std::vector<SourceLine> lines = readLines(source);
    switch (table) {
        case CardTable::Blacklist:
            checkBlacklist(lines);
            break;
        case CardTable::BankCodes:
            checkBankCodes(lines);
            break;
        case CardTable::CardRanges:
            checkCardRanges(lines);
            break;
    }
    std::string file;
    // The last line gets its CR LF too, and each line keeps its own length, without the padding
    // used by the column checks.
    for (const auto& line : lines) file += line.text + "\r\n";
    return file;
}

}  // namespace resources
