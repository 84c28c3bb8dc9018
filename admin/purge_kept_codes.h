#pragma once
// The product codes that open documents name (supplier order books, stored orders, offers and
// recipes): a product so named survives a purge under "Tuotteet".

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace core {
struct Till;
}  // namespace core

namespace admin {

inline constexpr const char* kKeptCodeFileName = "DALMO.TMZ";

// The kept-code file DALMO.TMZ of the data folder: 13-byte codes, ascending and unique by their
// bytes. -1 when `code` (padded or cut to 13) is there. With `lookUp` 1 only looks (0 when absent,
// also without a file); otherwise adds it in its place and returns 0. Throws platform::FileError.
int16_t findOrAddKeptCode(core::Till& till, std::string_view code, int16_t lookUp);

// Every code the folder's documents name, each padded to 13: the first 13 characters of every
// record of "*.0TT" and of every line but the first of "*.0BT", "*.0BX", "*.0IX" and "*.0ID".
// Throws platform::FileError naming a document that cannot be read.
std::unordered_set<std::string> collectKeptCodes(const std::string& folder);

}  // namespace admin
