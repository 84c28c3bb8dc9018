#pragma once
// The rows of the search lists, column by column: the register list haen (one layout per kind)
// and the limit list haex of the report and campaign windows. The list handlers read a picked row
// back by these columns, so every row of a kind has the same length.

#include <cstdint>
#include <string>
#include <string_view>

#include "products/product_record.h"
#include "users/person_record.h"

namespace search {

// Separates the pickable text of a key row from the rest (the code page's no-break space).
inline constexpr char kNoBreakSpace = '\xA0';
// In a customer row: the customer has a collective-invoice line file.
inline constexpr char kCollectiveMark = '\xA9';
// Width of the display text of a customer or supplier, and the part of it a register row shows.
inline constexpr std::size_t kPartyDisplayWidth = 34;
inline constexpr std::size_t kPartyRowTextWidth = 29;

// A record number as six digits with leading zeros.
std::string sixDigits(int32_t number);

// "T" (56): blank, code, blank, name, three blanks, code. "t": name before code.
std::string productRow(char kind, const products::ProductRecord& product);
// "M" (46): user code, two blanks, name, 13 blanks, user code. "m": name before code.
std::string personRow(char kind, const users::PersonRecord& person);
// "A", "a" (48): display text, 160, collective mark, status (9), two blanks, record number.
std::string customerRow(std::string_view displayName, char collectiveMark, std::string_view status,
                        int32_t recordNumber);
// "H", "h", "N" (48) and "n" (49, one blank more before the mark): display text, 160, blanks,
// supplier mark (3), two blanks, record number.
std::string supplierRow(char kind, std::string_view displayName, std::string_view mark,
                        int32_t recordNumber);
// Groups, classes and benefits (52): key name (25), 160, 12 blanks, passive mark (3), five
// blanks, record number.
std::string keyRow(std::string_view keyName, std::string_view mark, int32_t recordNumber);

// Limit rows: the mark in the first and the last column, the limit key in the 14 before the last.
// Products (57): code, first 24 characters of the name, "T" and the code without trailing blanks.
std::string productLimitRow(char mark, const products::ProductRecord& product);
// Persons (56): user code, name, "M" and the person key.
std::string personLimitRow(char mark, const users::PersonRecord& person);
// Keys (55, filtered 59): display text, passive mark (" (P) ", or "  (P)    " in a filtered list),
// the key letter and record number aligned right in 13.
std::string keyLimitRow(char mark, std::string_view displayName, bool passive, bool filtered,
                        char letter, int32_t recordNumber);

// The limit keys the calling window is asked about.
std::string productLimitKey(const products::ProductRecord& product);
std::string personLimitKey(const users::PersonRecord& person);
std::string keyLimitKey(char letter, int32_t recordNumber);

}  // namespace search
