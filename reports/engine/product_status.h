#pragma once
// The product status reports over the key aggregation of products: the order proposal (70), the
// products without sales in the period (84, 104) and the stock movements with their turnover (88,
// 92, 103). A line per product in ascending code order, as the product's current record and the
// period's totals make it, then the report's closing lines.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace reports::engine {

// Writes the body of report run.reportNumber into the open report text.
void runProductStatus(core::Till& till);

// How many times the stock turns over in a year at the period's sales: sold x (360 / period days)
// / stock, as its 6-character column shows it; `noRatioText` without a stock or a period, for a
// negative figure and one above 9999.
std::string turnoverColumn(platform::Currency sold, platform::Currency stock, int32_t periodDays,
                           std::string_view noRatioText);

}  // namespace reports::engine
