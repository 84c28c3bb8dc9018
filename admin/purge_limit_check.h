#pragma once
// Whether a purge limit reaches into a day that a till has not closed: the records of that day
// would go before its close settles them, and that close would settle nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace core {
struct Till;
}

namespace admin {

// The message that refuses the limit day (records of that day and earlier go); nullopt when every
// open day begins after it. A limit of 0 or less purges no records.
std::optional<std::string> purgeLimitRefusal(const core::Till& till, int32_t limitDay);

}  // namespace admin
