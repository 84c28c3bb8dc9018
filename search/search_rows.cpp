/*
 * Composes the rows of the search lists as text in fixed columns. Record fields mostly go in with
 * their padding, and other texts are padded or cut to a width, so that the columns line up.
 * Register rows end with the code or the record number, limit rows with a limit key and the mark,
 * which also opens the row.
 */
#include "search/search_rows.h"

#include <cstdio>

#include "core/amount_format.h"

namespace search {
namespace {

using core::padRight;

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

std::string userCode(const users::PersonRecord& person) {
    // Takes characters 11 to 13 of the person key; substr throws if the view is shorter than 10
    // characters.
    return std::string(person.personKey.view().substr(10, 3));
}

}  // namespace

std::string sixDigits(int32_t number) {
    char text[16];
    // 42 gives "000042"; a number above 999999 comes out longer and widens the row.
    std::snprintf(text, sizeof text, "%06d", static_cast<int>(number));
    return text;
}

std::string productRow(char kind, const products::ProductRecord& product) {
    const std::string code = product.code.str();
    const std::string name = product.name.str();
    // Both orders have the same length, so the code repeated at the end starts in the same column
    // for either kind.
    const std::string shown = kind == 't' ? name + ' ' + code : code + ' ' + name;
    return ' ' + shown + blanks(3) + code;
}

std::string personRow(char kind, const users::PersonRecord& person) {
    const std::string code = userCode(person);
    const std::string name = person.personName.str();
    const std::string shown = kind == 'm' ? name + blanks(2) + code : code + blanks(2) + name;
    return shown + blanks(13) + code;
}

std::string customerRow(std::string_view displayName, char collectiveMark, std::string_view status,
                        int32_t recordNumber) {
    return padRight(displayName, kPartyRowTextWidth) + kNoBreakSpace + collectiveMark +
           padRight(status, 9) + blanks(2) + sixDigits(recordNumber);
}

std::string supplierRow(char kind, std::string_view displayName, std::string_view mark,
                        int32_t recordNumber) {
    // With 7 blanks the number starts 13 characters after the text (1 + 7 + 3 + 2), as in
    // customerRow (1 + 1 + 9 + 2). Kind 'n' puts it one column further right.
    return padRight(displayName, kPartyRowTextWidth) + kNoBreakSpace + blanks(kind == 'n' ? 8 : 7) +
           padRight(mark, 3) + blanks(2) + sixDigits(recordNumber);
}

std::string keyRow(std::string_view keyName, std::string_view mark, int32_t recordNumber) {
    return padRight(keyName, 25) + kNoBreakSpace + blanks(12) + padRight(mark, 3) + blanks(5) +
           sixDigits(recordNumber);
}

std::string productLimitKey(const products::ProductRecord& product) {
    // The code is trimmed here, so productLimitRow pads the key to 14 to keep the closing mark in
    // its column.
    return 'T' + product.code.trimmed();
}

std::string personLimitKey(const users::PersonRecord& person) {
    return 'M' + person.personKey.str();
}

std::string keyLimitKey(char letter, int32_t recordNumber) {
    return letter + sixDigits(recordNumber);
}

std::string productLimitRow(char mark, const products::ProductRecord& product) {
    // The braces make a string of two characters; with parentheses the mark would be taken as a
    // repeat count.
    return std::string{mark, ' '} + product.code.str() + ' ' + padRight(product.name.view(), 24) +
           blanks(2) + padRight(productLimitKey(product), 14) + mark;
}

std::string personLimitRow(char mark, const users::PersonRecord& person) {
    return std::string{mark, ' '} + userCode(person) + ' ' + person.personName.str() + blanks(10) +
           personLimitKey(person) + mark;
}

std::string keyLimitRow(char mark, std::string_view displayName, bool passive, bool filtered,
                        char letter, int32_t recordNumber) {
    // The passive mark and its blank counterpart are equally wide, 9 characters when filtered and
    // 5 otherwise, so the keys of one list stay aligned. They start at column 52 (2 + 34 + 9 + 6
    // before them) or at 48.
    const char* passiveMark =
        filtered ? (passive ? "  (P)    " : "         ") : (passive ? " (P) " : "     ");
    return std::string{mark, ' '} + padRight(displayName, kPartyDisplayWidth) + passiveMark +
           blanks(6) + keyLimitKey(letter, recordNumber) + mark;
}

}  // namespace search
