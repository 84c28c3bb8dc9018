/*
 * Puts new key numbers into stored documents, working purely on text: bytes come in, and new bytes
 * or names go out. Collective lines and orders share a helper that edits a copy of the first line
 * and appends the untouched rest, which works because the edits overwrite characters in place.
 * Campaign files are walked line by line instead, the line count and a "*" line deciding how each
 * line is treated. Small formatters supply the zero-padded numbers, name parts and dates.
 */
#include "admin/purge_documents.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/record_link.h"
#include "core/text_lines.h"
#include "platform/day_number.h"
#include "platform/text.h"

namespace admin {

namespace {

constexpr std::string_view kCustomerTag = "@AS =";
constexpr std::size_t kKeyDigits = 6;
constexpr std::size_t kUnchangedCampaignLines = 8;
// As wide as a key field, so writing it in place leaves the fields after it where they were.
constexpr const char* kVanishedKeyField = "??????";

// Sets the characters from `at` (from 0) to `value`, only as far as the text reaches: the classic
// Mid statement, which never lengthens a line.
void overwriteWithin(std::string& text, std::size_t at, std::string_view value) {
    if (at >= text.size()) return;
    const std::size_t count = std::min(value.size(), text.size() - at);
    text.replace(at, count, value.substr(0, count));
}

// The end of the line that starts at `at`: its CR LF, LF or CR.
std::size_t purgeLineEnd(std::string_view text, std::size_t at) {
    const std::size_t end = text.find_first_of("\r\n", at);
    return end == std::string_view::npos ? text.size() : end;
}

// The document with its first line replaced.
template <class Change>
std::string withFirstLineChanged(std::string_view text, Change change) {
    std::string line(purgeFirstLine(text));
    change(line);
    // The rest is cut at the changed line's size, so `change` must keep the length: a longer line
    // would swallow the line end after it.
    return line + std::string(text.substr(line.size()));
}

bool hasDigit(std::string_view text) {
    return text.find_first_of("0123456789") != std::string_view::npos;
}

// The new number of the key in a six-character field, or the mark of a vanished key.
std::string renumberedKeyField(std::string_view field, const PurgeKeyLookup& newNumberOf) {
    const long old = platform::leadingNumber(field);
    if (old < 1) return kVanishedKeyField;
    const auto found = newNumberOf(static_cast<int32_t>(old));
    return found ? purgeSixDigits(*found) : kVanishedKeyField;
}

}  // namespace

std::string purgeSixDigits(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", static_cast<int>(number));
    return text;
}

// The last four characters are kept after padding: 255 gives "0000FF" and so "00FF", 70000 gives
// "000011170" and so "1170".
std::string purgeHexPrefix(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "0000%X", static_cast<unsigned>(number));
    const std::string hex = text;
    return hex.substr(hex.size() - 4);
}

std::string_view purgeFirstLine(std::string_view text) {
    return text.substr(0, purgeLineEnd(text, 0));
}

std::string renumberedCollectiveLines(std::string_view text, int32_t newNumber) {
    return withFirstLineChanged(text, [newNumber](std::string& line) {
        overwriteWithin(line, 0, purgeSixDigits(newNumber));
    });
}

PurgeOrderHead purgeOrderHead(std::string_view text) {
    const std::string_view line = purgeFirstLine(text);
    PurgeOrderHead head;
    const std::size_t tag = line.find(kCustomerTag);
    // The five characters after "@AS" and the blank: the six digits the tag carries.
    const std::string_view customer = tag != std::string_view::npos
                                          ? line.substr(tag + kCustomerTag.size(), kKeyDigits + 1)
                                          : line.substr(0, kKeyDigits);
    // A field without a digit leaves the customer unset instead of reading as 0.
    if (hasDigit(customer)) head.customer = static_cast<int32_t>(platform::leadingNumber(customer));
    // "@AS = " holds " = " as well, so the document number has to stand before the tag: "000123 =
    // 04567 @AS = 000123" gives document 4567 and customer 123.
    const std::size_t equals = line.find(" = ");
    if (equals != std::string_view::npos)
        head.documentNumber =
            static_cast<int32_t>(platform::leadingNumber(line.substr(equals + 3, 5)));
    return head;
}

std::string renumberedOrder(std::string_view text, int32_t newNumber) {
    return withFirstLineChanged(text, [newNumber](std::string& line) {
        const std::string digits = purgeSixDigits(newNumber);
        overwriteWithin(line, 0, digits);
        const std::size_t tag = line.find(kCustomerTag);
        if (tag != std::string::npos) overwriteWithin(line, tag + kCustomerTag.size() + 1, digits);
    });
}

std::string purgeOrderName(int32_t newNumber, int32_t digits, std::string_view extension) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(core::linkedRecord(digits) % 10000));
    return purgeHexPrefix(newNumber) + text + std::string(extension);
}

std::string renumberedCampaign(std::string_view text, const PurgeKeyLookup& newNumberOf) {
    std::string result;
    result.reserve(text.size() + 64);
    bool chosenKeys = false;
    std::size_t number = 0;
    for (const std::string_view read : core::textLineViews(text)) {
        std::string line(read);
        ++number;
        if (number <= kUnchangedCampaignLines) {
            // The dates, name, value and limit flags.
        } else if (!chosenKeys) {
            if (platform::trimRight(line) == "*") {
                chosenKeys = true;
            } else {
                // `mid` counts from 1 and `overwriteWithin` from 0, hence the + 1. With old key 12
                // now 7 and old key 34 gone, "000012000000000034" becomes "000007" followed by
                // twelve question marks, as a zero field is marked like a vanished key.
                for (const std::size_t at : {0UL, kKeyDigits, 2 * kKeyDigits})
                    overwriteWithin(line, at,
                                    renumberedKeyField(
                                        platform::mid(line, static_cast<long>(at) + 1, kKeyDigits),
                                        newNumberOf));
            }
        } else if (!line.empty() && (line[0] == 'C' || line[0] == 'R' || line[0] == 'S') &&
                   platform::trimRight(line).size() == kKeyDigits + 1 &&
                   platform::leadingNumber(line.substr(1, kKeyDigits)) > 0) {
            const auto found = newNumberOf(
                static_cast<int32_t>(platform::leadingNumber(line.substr(1, kKeyDigits))));
            // Skips the append below, so the whole line goes; a combination line stays, with its
            // field marked. With 12 now 7, "C000012" becomes "C000007".
            if (!found) continue;
            overwriteWithin(line, 1, purgeSixDigits(*found));
        }
        result += line;
        result += "\r\n";
    }
    return result;
}

// Only a leading 9 means the 1900s: "991231" gives "19991231", "240105" gives "20240105". An empty
// reference gives just "20".
std::string cardTransactionDate(std::string_view archiveReference) {
    const std::string_view date = archiveReference.substr(0, 6);
    return (!date.empty() && date[0] == '9' ? "19" : "20") + std::string(date);
}

// Zero padding gives the same shape as `cardTransactionDate`, so for four-digit years comparing
// the texts compares the dates.
std::string purgeDateDigits(int32_t day) {
    const platform::CivilDate date = platform::civilDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace admin
