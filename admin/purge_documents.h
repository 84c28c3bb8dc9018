#pragma once
// The texts of the documents a purge renumbers: the first line of collective-invoice lines,
// orders and offers carries the owner's key record number, the lines of a campaign file the key
// numbers of its combinations and chosen keys. Each function takes the old file's bytes and gives
// the new file's; the caller supplies the new number of an old key.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace admin {

// The new number of an old key record number; nullopt when the key did not survive (or the
// number names no old key).
using PurgeKeyLookup = std::function<std::optional<int32_t>(int32_t oldNumber)>;

// A number as six digits with leading zeros, as documents carry key record numbers.
std::string purgeSixDigits(int32_t number);
// The last four characters of "0000" followed by the number in upper-case hexadecimal: the start
// of the names of a customer's orders and offers.
std::string purgeHexPrefix(int32_t number);

// The first line of a document, without its line end.
std::string_view purgeFirstLine(std::string_view text);
// The document with characters 1 to 6 of its first line set to the number (only as far as the
// line reaches, as the classic Mid statement does).
std::string renumberedCollectiveLines(std::string_view text, int32_t newNumber);

// What the first line of an order or an offer says of it.
struct PurgeOrderHead {
    // The customer's key record number: the number after "@AS =", else characters 1 to 6;
    // nullopt when the document has no first line to say it (an empty file).
    std::optional<int32_t> customer;
    // The whole-number value of the five characters after the first " = ", 0 when none.
    int32_t documentNumber = 0;
};
PurgeOrderHead purgeOrderHead(std::string_view text);
// The document with its first line's characters 1 to 6 and the six characters six places after
// the "@" of "@AS =" set to the number.
std::string renumberedOrder(std::string_view text, int32_t newNumber);
// The new name of an order or offer: the customer's hexadecimal prefix, the document number's
// last four digits (`digits`, 0 to 9999) and the extension (".0BT" or ".0BX").
std::string purgeOrderName(int32_t newNumber, int32_t digits, std::string_view extension);

// A campaign file with its key numbers renumbered: lines 1 to 8 as they are; in the combination
// lines up to "*" the fields at 1, 7 and 13 (below 1 or of a vanished key "??????", else the new
// number); after "*" a chosen-key line ("C", "R" or "S" and six digits) with the new number, or
// left out when its key vanished; every other line as it is. Lines end in CR LF.
std::string renumberedCampaign(std::string_view text, const PurgeKeyLookup& newNumberOf);

// The date of a card transaction for the cut: "19" (first character "9") or "20" followed by the
// first six characters of its archive reference, as "yyyymmdd".
std::string cardTransactionDate(std::string_view archiveReference);
// A day number as "yyyymmdd".
std::string purgeDateDigits(int32_t day);

}  // namespace admin
