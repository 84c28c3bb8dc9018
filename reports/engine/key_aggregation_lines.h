#pragma once
// The figures of the key aggregation lines, each from the totals of one key (or of the whole
// report for its total line): the columns after the key columns. Every ratio is rounded once, from
// its exact quotient, to what its column shows.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/currency.h"
#include "reports/engine/aggregate_record.h"

namespace reports::engine {

// Days of stock: the stock value held for as many days as the period's cost of goods sold lasts
// (quantity / (costValue / periodDays)), count 6; `noFigureText` without a cost, without a
// period (a last day before the first) or outside 0..9999.
std::string daysOfStockColumn(platform::Currency stockValue, platform::Currency costValue,
                              int32_t periodDays, std::string_view noFigureText);

// Stock value (27-30, 65), columns 41-98: products on average, mean stock value, net sales,
// margin, a blank and the days of stock. Laid after what `out` holds: a register of products has
// a row for nearly every one.
void appendStockValueFigures(std::string& out, const AggregateRecord& totals, int32_t periodDays,
                             std::string_view noFigureText);

// Prices (42-45, 66), columns 40-98: average purchase, list and sale price and the list and sale
// price per purchase price. The averages start from the product's own prices (0 for a party) and
// come from the totals where their divisor is not 0.
std::string priceFigures(const AggregateRecord& totals, platform::Currency salesPrice,
                         platform::Currency averagePrice, std::string_view noPercentText);

// Stock quantity (108-112), columns 41-98: stock at the last day, quantity of the period, average
// sale price, discounts, sales value and its share of `allSales`; the total line shows the share
// as 100.0 whatever the sales.
std::string stockQuantityFigures(const AggregateRecord& totals, platform::Currency allSales,
                                 bool totalLine);

// Valued movement (116-120), columns 39-98: purchases, inventory differences, sales value, price
// deviation, computed stock change and closing stock, all at sales prices; laid after what `out`
// holds.
void appendValuedMovementFigures(std::string& out, const AggregateRecord& totals);

// Code part (127), columns 41-98: purchased, sold and stocked quantities, purchase prices, net
// sales and stock value.
std::string codePartFigures(const AggregateRecord& totals);

}  // namespace reports::engine
