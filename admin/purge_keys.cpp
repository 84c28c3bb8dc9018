/*
 * Hands out new key numbers in order of first need. `numbers_` maps a key's text to its number and
 * `new_` holds the records, number n at index n - 1; both grow together in `findOrCreate`. Old
 * numbers reach it through `translate`, which remembers each answer, while `find` and `findOld`
 * only look.
 */
#include "admin/purge_keys.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace admin {

namespace {

// The order matters: the constructor creates these first, so "**" becomes 1, "A*" 2 and "G*" 9.
constexpr std::string_view kPurgeHeaderKeys[] = {"**", "A*", "H*", "R*", "S*",
                                                 "D*", "Y*", "C*", "G*"};
static_assert(std::size(kPurgeHeaderKeys) == 9, "a number is kept for each header key");

}  // namespace

PurgeKeys::PurgeKeys(std::vector<core::KeyRecord> oldKeys)
    : old_(std::move(oldKeys)), translated_(old_.size(), 0) {
    for (std::size_t n = 0; n < std::size(kPurgeHeaderKeys); ++n)
        headerNumbers_.at(n) =
            findOrCreate(platform::FixedString<core::kKeyLength>(kPurgeHeaderKeys[n]));
}

int32_t PurgeKeys::findOrCreate(const platform::FixedString<core::kKeyLength>& key) {
    const auto [at, created] =
        numbers_.try_emplace(key.str(), static_cast<int32_t>(new_.size()) + 1);
    if (!created) return at->second;
    core::KeyRecord fresh;
    fresh.recordNumber = at->second;
    fresh.key = key;
    // May move the records, so a reference taken from `newKey` or `records` earlier must not be
    // used afterwards.
    new_.push_back(fresh);
    return at->second;
}

int32_t PurgeKeys::header(std::string_view headerKey) {
    // Asked for by every record whose group, class or supplier is none: the nine keep the numbers
    // they were made with, with no look-up of their text.
    for (std::size_t n = 0; n < std::size(kPurgeHeaderKeys); ++n) {
        if (kPurgeHeaderKeys[n] == headerKey) return headerNumbers_.at(n);
    }
    return findOrCreate(platform::FixedString<core::kKeyLength>(headerKey));
}

int32_t PurgeKeys::translate(int32_t number, std::string_view fallbackHeader) {
    if (number < 1 || number > oldCount()) return header(fallbackHeader);
    int32_t& known = translated_[static_cast<std::size_t>(number - 1)];
    // 0 can mark "not yet" because new numbers start at 1. The reference stays valid, as creating
    // a key never resizes `translated_`.
    if (known == 0) known = findOrCreate(oldKey(number).key);
    return known;
}

// The number must already have been handed out, for this same key; otherwise `at` throws or
// `numbers_` no longer matches the record.
void PurgeKeys::keep(int32_t newNumber, core::KeyRecord record) {
    record.recordNumber = newNumber;
    new_.at(newNumber - 1) = std::move(record);
}

std::optional<int32_t> PurgeKeys::find(std::string_view key) const {
    const auto found = numbers_.find(platform::FixedString<core::kKeyLength>(key).str());
    if (found == numbers_.end()) return std::nullopt;
    return found->second;
}

std::optional<int32_t> PurgeKeys::findOld(int32_t number) const {
    if (number < 1 || number > oldCount()) return std::nullopt;
    return find(oldKey(number).key.view());
}

std::vector<core::KeyRecord> PurgeKeys::sortedRecords() const {
    std::vector<core::KeyRecord> sorted = new_;
    std::sort(sorted.begin(), sorted.end(),
              [](const core::KeyRecord& a, const core::KeyRecord& b) { return a.key < b.key; });
    return sorted;
}

}  // namespace admin
