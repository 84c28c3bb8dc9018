#pragma once
// The lines of the aggregated statistics: the percentages of a row and the columns each report
// number lays its row and its total out in, from the engine's current aggregate record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/currency.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run_state.h"

namespace core {
struct Till;
}

namespace reports::engine {

// The reports that set this year beside the last.
inline constexpr NumberRange kYearComparison[] = {{132, 139}};

// The four 6-column percentages of currentAggregate, each with one decimal: margin of the costed
// net value, discount from the list value, share of the net value of every collected line and
// share of their margin. A percentage without a base shows noPercentText, and so does a margin
// or discount beyond +-100 %; the shares have no such bound.
void computeRowPercentages(core::Till& till);

// What every row of a report number is: the sales and margin columns, the discount columns, ...
// or none (the label and listing numbers, the product export).
enum class StatisticsLayout {
    salesAndMargin,
    discounts,
    quantityAndAverage,
    groupVat,
    customerBonus,
    rowCount,
    productNotes,
    yearComparison,
    blank,
    none,
};
StatisticsLayout statisticsLayout(int16_t reportNumber);
// Whether the rows of the layout show the percentages computeRowPercentages makes.
bool showsPercentages(StatisticsLayout layout);

// The columns of the row's figures after its name columns (`lead`: 40 columns, 38 for the year
// comparison, 51 with the VAT rate for the group VAT rows, 54 with the note for the product notes),
// the whole line cut or padded to 98.
std::string statisticsRowLine(core::Till& till, StatisticsLayout layout, std::string_view lead);
// The same laid into `line`, whose room is kept: a run lays a row for every key. `lead` must not
// be `line` itself.
void layStatisticsRowLine(core::Till& till, StatisticsLayout layout, std::string_view lead,
                          std::string& line);

// The total line of the report number from currentAggregate, which then holds the printed totals:
// the row's layout with blank name columns, the customer bonus averaging over the totals'
// vouchers (0 without any), the supplier-group purchases counting every row in rowCountTotal, and
// the product export naming the file it wrote (exportPath), or no line when it wrote none.
std::optional<std::string> statisticsTotalLine(core::Till& till, int16_t reportNumber,
                                               std::string_view exportPath);

// The bonus of a customer's purchases, run.bonusPercent of them, rounded as it is shown.
platform::Currency customerBonusOf(const ReportRunState& run, platform::Currency purchases);

}  // namespace reports::engine
