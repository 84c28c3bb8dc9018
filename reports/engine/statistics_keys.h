#pragma once
// The row key each aggregated statistic totals a journal line under, and what the key names.

#include <cstdint>
#include <optional>
#include <string>

namespace core {
struct Till;
}

namespace reports::engine {

// What the rows of a report number stand for, which decides how a row is named.
enum class StatisticsRowKind { product, seller, key, party };
StatisticsRowKind statisticsRowKind(int16_t reportNumber);

// The key of the line in journalLogRecord (13 characters, numbers zero-filled), reading the
// line's product into journalProduct for the product-derived keys: the product code; ten
// character 1 and the user code; the line's party; the product's group, class or supplier; the
// customer's or supplier's group; the group (11 digits) and VAT rate (2) of the product. None for
// a line the report leaves out: the customer bonus takes only lines of a customer other than "*"
// (setting the line's VAT to 0, so that its net value keeps the VAT), the supplier-group
// purchases only the creations of suppliers; a line whose key record the register lacks adds to
// neither.
std::optional<std::string> statisticsRowKey(core::Till& till, int16_t reportNumber);

}  // namespace reports::engine
