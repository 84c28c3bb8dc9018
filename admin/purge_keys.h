#pragma once
// The key register as a purge renumbers it: the old keys read once from DALMO.005, the new ones
// numbered in the order the run first needs each (the nine header keys first), each created
// fresh (active, no amount, no events) until the key pass writes a kept key's own record over it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/key_record.h"

namespace admin {

class PurgeKeys {
  public:
    // Records 1 to n of the old DALMO.005, in order.
    explicit PurgeKeys(std::vector<core::KeyRecord> oldKeys);

    int32_t oldCount() const { return static_cast<int32_t>(old_.size()); }
    const core::KeyRecord& oldKey(int32_t number) const { return old_.at(number - 1); }

    // The new number of the key, created fresh when the run has not needed it yet.
    int32_t findOrCreate(const platform::FixedString<core::kKeyLength>& key);
    // The new number of old key `number`. A number the old file does not hold (below 1, or past
    // its end in damaged data) stands for the header key of the field, `fallbackHeader` ("R*").
    int32_t translate(int32_t number, std::string_view fallbackHeader);
    int32_t header(std::string_view headerKey);
    // The kept key's own record, with its new number, over the fresh one.
    void keep(int32_t newNumber, core::KeyRecord record);
    // The new number of a key that is in the new files; nullopt for one the run did not keep or
    // create. Creates nothing.
    std::optional<int32_t> find(std::string_view key) const;
    // The new number of old key `number` when its key is in the new files; nullopt when it went,
    // or the number names no old key.
    std::optional<int32_t> findOld(int32_t number) const;
    // The new record of a number, to mark it passive or set its amount.
    core::KeyRecord& newKey(int32_t newNumber) { return new_.at(newNumber - 1); }

    // The new DALMO.005 in number order, and DALMO.006: the same records sorted by key.
    const std::vector<core::KeyRecord>& records() const { return new_; }
    std::vector<core::KeyRecord> sortedRecords() const;

  private:
    std::vector<core::KeyRecord> old_;
    // The new number of each old key once translated (0: not yet), so that a million journal
    // records look each key text up once.
    std::vector<int32_t> translated_;
    std::vector<core::KeyRecord> new_;
    std::unordered_map<std::string, int32_t> numbers_;
    // The new numbers of the nine header keys, made first.
    std::array<int32_t, 9> headerNumbers_{};
};

}  // namespace admin
