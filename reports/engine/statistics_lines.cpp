/*
 * Turns an aggregated statistics row into one fixed-width report line. The report number picks a
 * layout, the layout sets how wide the name part is and which figures follow it, and those figures
 * come from the engine's currentAggregate. Percentages are not worked out while a line is laid:
 * computeRowPercentages leaves them as text in the run state, so it has to run after
 * currentAggregate changes and before a line of a layout that shows them. Total lines mostly take
 * the same path as rows, with an empty name part.
 */
#include "reports/engine/statistics_lines.h"

#include <algorithm>
#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

using namespace platform::literals;

namespace {

using platform::Currency;

// The three lists share no number with each other, with kYearComparison or with the cases in
// statisticsLayout, so the order in which they are asked does not affect the result. A number
// added to two of them would make that order matter.
constexpr NumberRange kSalesAndMargin[] = {{15, 15}, {17, 20}, {31, 31}, {61, 62}, {145, 145}};
constexpr NumberRange kDiscounts[] = {{36, 41}, {63, 64}};
constexpr NumberRange kNoLines[] = {{54, 54}, {57, 57}, {71, 72}};

// Decimals of the shown figures: amounts and averages two, percentages one.
constexpr int kAmountDecimals = 2;
constexpr int kPercentDecimals = 1;

std::string whole(Currency value, int16_t width) {
    return core::formatIntegerOrGroupedAmount(value, width);
}

// Differs from whole() only in handing the formatter a negated width; callers still give the plain
// column count.
std::string grouped(Currency value, int16_t width) {
    return core::formatIntegerOrGroupedAmount(value, static_cast<int16_t>(-width));
}

std::string amount(Currency value, int16_t width) {
    return core::formatAmount(value, width);
}

// The average as it is shown, rounded once from the exact quotient; 0 without a divisor.
Currency average(Currency numerator, Currency divisor) {
    // The zero test comes before the division, so a row without quantity or vouchers shows 0. An
    // amount of 10.00 over 3 gives 3.33.
    return divisor == Currency{} ? Currency{} : quotientShown(numerator, divisor, kAmountDecimals);
}

// A margin or discount beyond 100 % shows no figure (it tells of a missing cost or list price
// rather than of the sale); the exact percent decides, not its shown rounding.
std::string percentText(const ReportRunState& run, Currency numerator, Currency divisor,
                        bool bounded) {
    if (divisor == Currency{}) return run.noPercentText;
    // Comparing magnitudes bounds both signs and needs no division. Exactly 100 % is still shown,
    // while 1000.40 of 1000.00 is dropped although 100.04 would round to 100.0.
    if (bounded && magnitude(numerator) > magnitude(divisor)) return run.noPercentText;
    return core::formatGroupedOrOneDecimal(percentOfShown(numerator, divisor, kPercentDecimals),
                                           -6);
}

// Measured on costedNetValue, not on the whole netValue. With a net value of 100, of which 80 is
// costed, and a cost of 60, the margin is 20, and computeRowPercentages sets it against the 80,
// giving 25 %.
Currency marginOf(const AggregateRecord& record) {
    return record.costedNetValue - record.costValue;
}

// The lead and the figure widths in appendFigures add up to the 98-column line, so a change to one
// needs a change to the other. For the discounts that is 40 + 10 + 13 + 5 + 6 + 1 + 12 + 5 + 6.
// Only the row count stops short, at 40 + 21, and is padded.
std::size_t leadWidth(StatisticsLayout layout) {
    switch (layout) {
        case StatisticsLayout::groupVat:
            return 51;
        case StatisticsLayout::productNotes:
            return 54;
        case StatisticsLayout::yearComparison:
            return 38;
        default:
            return 40;
    }
}

// The pieces one after another at the end of the line, which then grows at most once.
template <class... Pieces>
void append(std::string& line, const Pieces&... pieces) {
    (line.append(pieces), ...);
}

// The view points into a static string, so it outlives the call. It holds 8 blanks, and a larger
// count would silently give just those 8.
std::string_view blanks(std::size_t count) {
    static const std::string kBlanks(8, ' ');
    return std::string_view(kBlanks).substr(0, count);
}

// The layout's figures of the row in currentAggregate, after the line's lead.
void appendFigures(std::string& line, core::Till& till, StatisticsLayout layout) {
    const auto& engine = till.reportEngine;
    const auto& run = engine.run;
    const AggregateRecord& row = engine.currentAggregate;
    switch (layout) {
        case StatisticsLayout::salesAndMargin:
            append(line, whole(row.quantity, 10), whole(row.netValue, 10), whole(marginOf(row), 10),
                   blanks(2), run.marginPercentText, blanks(6), run.sharePercentText, blanks(2),
                   run.marginSharePercentText);
            return;
        case StatisticsLayout::discounts:
            append(line, whole(row.listValue, 10), whole(row.listValue - row.grossValue, 13),
                   blanks(5), run.discountPercentText, blanks(1), whole(row.netValue, 12),
                   blanks(5), run.marginPercentText);
            return;
        case StatisticsLayout::quantityAndAverage:
            append(line, whole(row.quantity, 16), amount(average(row.grossValue, row.quantity), 16),
                   amount(row.grossValue, 26));
            return;
        case StatisticsLayout::groupVat:
            // The VAT column is the difference of the two sums, so net and VAT add up to the gross
            // beside them.
            append(line, amount(row.netValue, 16), amount(row.grossValue - row.netValue, 14),
                   amount(row.grossValue, 17));
            return;
        case StatisticsLayout::customerBonus: {
            const Currency vouchers = Currency::fromUnits(row.voucherCount);
            append(line, whole(vouchers, 15), grouped(average(row.netValue, vouchers), 16),
                   grouped(row.netValue, 15), grouped(customerBonusOf(run, row.netValue), 12));
            return;
        }
        case StatisticsLayout::rowCount:
            append(line, core::formatGroupedOrOneDecimal(Currency::fromUnits(row.rowCount), 21));
            return;
        case StatisticsLayout::productNotes:
            append(line, whole(row.quantity, 12), whole(row.netValue, 12), whole(marginOf(row), 11),
                   blanks(3), run.marginPercentText);
            return;
        case StatisticsLayout::yearComparison:
            // Here the plain sums cover both years and the costed ones only the year before, so
            // this year is their difference and the change takes the costed sum off twice. A
            // quantity of 30 with 12 costed shows 18, 12 and 6.
            append(line, whole(row.quantity - row.costedQuantity, 10),
                   whole(row.costedQuantity, 10),
                   whole(row.quantity - row.costedQuantity - row.costedQuantity, 10),
                   whole(row.netValue - row.costedNetValue, 10), whole(row.costedNetValue, 10),
                   whole(row.netValue - row.costedNetValue - row.costedNetValue, 10));
            return;
        case StatisticsLayout::blank:
        case StatisticsLayout::none:
            return;
    }
}

std::string fitted(std::string_view text, std::size_t width) {
    std::string line(text.substr(0, width));
    line.resize(width, ' ');
    return line;
}

}  // namespace

// Needs aggregateTotals to be complete already, as both shares are taken of it. The shares are
// unbounded because rows with a negative margin can lift another above the whole: a margin of 50
// in a total of 40 is 125 %.
void computeRowPercentages(core::Till& till) {
    auto& engine = till.reportEngine;
    auto& run = engine.run;
    const AggregateRecord& row = engine.currentAggregate;
    const AggregateRecord& all = engine.aggregateTotals;
    run.marginPercentText = percentText(run, marginOf(row), row.costedNetValue, true);
    run.discountPercentText = percentText(run, row.listValue - row.grossValue, row.listValue, true);
    run.sharePercentText = percentText(run, row.netValue, all.netValue, false);
    run.marginSharePercentText = percentText(run, marginOf(row), marginOf(all), false);
}

StatisticsLayout statisticsLayout(int16_t reportNumber) {
    if (inRanges(kSalesAndMargin, reportNumber)) return StatisticsLayout::salesAndMargin;
    if (inRanges(kDiscounts, reportNumber)) return StatisticsLayout::discounts;
    if (inRanges(kYearComparison, reportNumber)) return StatisticsLayout::yearComparison;
    if (inRanges(kNoLines, reportNumber)) return StatisticsLayout::none;
    switch (reportNumber) {
        case 56:
            return StatisticsLayout::quantityAndAverage;
        case 83:
            return StatisticsLayout::customerBonus;
        case 96:
            return StatisticsLayout::groupVat;
        case 121:
            return StatisticsLayout::rowCount;
        case 130:
            return StatisticsLayout::productNotes;
        case 144:
            return StatisticsLayout::blank;
        default:
            return StatisticsLayout::none;
    }
}

// A layout that gains a percentage column in appendFigures must be added here too, or callers
// relying on this answer would print the texts left by an earlier row.
bool showsPercentages(StatisticsLayout layout) {
    return layout == StatisticsLayout::salesAndMargin || layout == StatisticsLayout::discounts ||
           layout == StatisticsLayout::productNotes;
}

void layStatisticsRowLine(core::Till& till, StatisticsLayout layout, std::string_view lead,
                          std::string& line) {
    // These layouts ignore the lead and the aggregate and take the run's blank line as it is.
    if (layout == StatisticsLayout::blank || layout == StatisticsLayout::none) {
        line.assign(till.reportEngine.run.blankLine);
        return;
    }
    const std::size_t width = leadWidth(layout);
    // Room for two lines lets the figures be appended without growing the string, and a string
    // reused for the next row already has it.
    line.reserve(2 * kReportLineWidth);
    // The lead is cut as well as padded, so a long name cannot push the figures out of their
    // columns.
    line.assign(lead.substr(0, std::min(lead.size(), width)));
    line.resize(width, ' ');
    appendFigures(line, till, layout);
    line.resize(kReportLineWidth, ' ');
}

std::string statisticsRowLine(core::Till& till, StatisticsLayout layout, std::string_view lead) {
    std::string line;
    layStatisticsRowLine(till, layout, lead, line);
    return line;
}

std::optional<std::string> statisticsTotalLine(core::Till& till, int16_t reportNumber,
                                               std::string_view exportPath) {
    const auto& engine = till.reportEngine;
    const StatisticsLayout layout = statisticsLayout(reportNumber);
    if (layout == StatisticsLayout::rowCount) {
        // The eight-letter word and the width of 53 end at column 61, right under the rows' count,
        // which ends at 40 + 21.
        return fitted("YHTEENSÄ"_w + core::formatGroupedOrOneDecimal(engine.run.rowCountTotal, 53),
                      kReportLineWidth);
    }
    if (layout == StatisticsLayout::blank) {
        if (exportPath.empty()) return std::nullopt;
        return fitted("Tiedot viety tiedostoon: " + std::string(exportPath), kReportLineWidth);
    }
    // The customer bonus averages over the printed rows' vouchers, 0 when there are none.
    return statisticsRowLine(till, layout, "");
}

// The raw percent carries the currency scale, so dividing by 100 times that scale removes both the
// scale and the percent in one step, with a single rounding. At 2.5 %, purchases of 200.00 earn
// 5.00.
platform::Currency customerBonusOf(const ReportRunState& run, platform::Currency purchases) {
    return scaledShown(purchases, run.bonusPercent.raw(), 100 * platform::Currency::kScale,
                       kAmountDecimals);
}

}  // namespace reports::engine
