#pragma once
// A large blacklist for the card benchmarks: card numbers spread over the whole range, so that a
// card of the fixtures falls between two of them.

#include <cstdint>
#include <string>

#include "tests/support/card_table_lines.h"

namespace bench_data {

inline std::string spreadBlacklist(int64_t records) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(records + 2) * 23);
    for (int64_t n = 0; n < records; ++n) {
        const uint64_t number =
            1'000'000'000'000'000'000ULL + static_cast<uint64_t>(n) * 8'500'000'000'000ULL;
        bytes += testing_support::blacklistRecord(std::to_string(number), '0', '0');
    }
    return testing_support::blacklistWith(bytes);
}

}  // namespace bench_data
