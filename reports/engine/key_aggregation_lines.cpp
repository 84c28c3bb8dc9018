/*
 * Turns the totals of one key, or of the whole report, into the text of the figure columns, one
 * function for each layout. What a field of the totals holds depends on the layout: quantity is a
 * stock value in appendStockValueFigures but the divisor of the sale price in priceFigures.
 * Averages stay a numerator and a denominator until a column is laid, and a zero divisor gives a
 * start price or a placeholder text instead of a division.
 */
#include "reports/engine/key_aggregation_lines.h"

#include "core/amount_format.h"
#include "reports/engine/kept_apart.h"

namespace reports::engine {

namespace {

using platform::Currency;

constexpr int kKeyLineDecimals = 2;
constexpr int kMostDaysOfStock = 9999;

std::string countColumn(Currency value, int16_t width) {
    return core::formatIntegerOrGroupedAmount(value, width);
}

std::string amountColumn(Currency value, int16_t width) {
    return amountKeptApart(value, width);
}

// An average kept as the quotient it comes from, so that a ratio of two averages is rounded once.
struct KeyLineAverage {
    Currency numerator;
    // With 1 as the default, a plain price is a quotient too and goes through the same ratio code
    // as an average.
    Currency denominator = Currency::fromUnits(1);

    Currency shown() const { return quotientShown(numerator, denominator, kKeyLineDecimals); }
    // Tests the exact average, not the shown one: 0.01 over 10 shows as 0.00 but is not zero, so
    // ratios are still formed from it.
    bool isZero() const { return numerator == Currency{}; }
};

KeyLineAverage keyLineAverageOr(Currency start, Currency numerator, Currency denominator) {
    if (denominator == Currency{}) return KeyLineAverage{start};
    return KeyLineAverage{numerator, denominator};
}

// (a.numerator / a.denominator) / (b.numerator / b.denominator) as shown with two decimals.
Currency keyLineRatioShown(const KeyLineAverage& a, const KeyLineAverage& b) {
    // Rounding the averages first would shift the ratio: 10/3 over 5/3 is exactly 2.00, but 3.33
    // over 1.67 gives 1.99.
    return ratioOfQuotientsShown(a.numerator, a.denominator, b.numerator, b.denominator,
                                 kKeyLineDecimals);
}

// The days of stock after what `out` holds, as daysOfStockColumn gives them.
void appendDaysOfStock(std::string& out, Currency stockValue, Currency costValue,
                       int32_t periodDays, std::string_view noFigureText) {
    // The text goes in unpadded, so its own width decides where the line ends.
    if (costValue == Currency{} || periodDays < 1) {
        out.append(noFigureText);
        return;
    }
    // The factor carries kScale because the divisor is a raw amount. A stock value of 3000 against
    // a cost of 1000 over 30 days gives 90 days.
    const Currency days =
        scaledShown(stockValue, int64_t{periodDays} * Currency::kScale, costValue.raw(), 0);
    // The days are negative when just one of stock value and cost is below zero. The limit is
    // tested on whole days, after rounding.
    if (days < Currency{} || days > Currency::fromUnits(kMostDaysOfStock)) {
        out.append(noFigureText);
        return;
    }
    core::appendIntegerOrGroupedAmount(out, days, 6);
}

}  // namespace

std::string daysOfStockColumn(Currency stockValue, Currency costValue, int32_t periodDays,
                              std::string_view noFigureText) {
    std::string column;
    appendDaysOfStock(column, stockValue, costValue, periodDays, noFigureText);
    return column;
}

void appendStockValueFigures(std::string& out, const AggregateRecord& totals, int32_t periodDays,
                             std::string_view noFigureText) {
    // Reports 27 to 30 can total a product twice, at the period's end and at its start, so half
    // the count is the average number. Halving the raw value keeps the fraction: a rowCount of 7
    // gives 3.5.
    const Currency products = Currency::fromRaw(int64_t{totals.rowCount} * Currency::kScale / 2);
    core::appendIntegerOrGroupedAmount(out, products, 15);
    core::appendIntegerOrGroupedAmount(out, totals.quantity, 12);
    core::appendIntegerOrGroupedAmount(out, totals.netValue, 12);
    // The margin starts from costedNetValue, not from the netValue in the column before, so it
    // need not equal that column less the cost.
    core::appendIntegerOrGroupedAmount(out, totals.costedNetValue - totals.costValue, 12);
    out.push_back(' ');
    appendDaysOfStock(out, totals.quantity, totals.costValue, periodDays, noFigureText);
}

std::string priceFigures(const AggregateRecord& totals, Currency salesPrice, Currency averagePrice,
                         std::string_view noPercentText) {
    const KeyLineAverage purchase =
        keyLineAverageOr(averagePrice, totals.costValue, totals.costedQuantity);
    const KeyLineAverage list = keyLineAverageOr(salesPrice, totals.listValue, totals.quantity);
    const KeyLineAverage sale = keyLineAverageOr(salesPrice, totals.grossValue, totals.quantity);
    std::string figures = amountColumn(purchase.shown(), 12) + amountColumn(list.shown(), 12) +
                          amountColumn(sale.shown(), 12);
    // Both ratios divide by the purchase price. The blanks plus a noPercentText of six characters
    // take the same 13 and 10 columns as the ratios below.
    if (purchase.isZero()) {
        return figures + std::string(7, ' ') + std::string(noPercentText) + std::string(4, ' ') +
               std::string(noPercentText);
    }
    return figures + amountColumn(keyLineRatioShown(list, purchase), 13) +
           amountColumn(keyLineRatioShown(sale, purchase), 10);
}

std::string stockQuantityFigures(const AggregateRecord& totals, Currency allSales, bool totalLine) {
    std::string figures = countColumn(totals.extraValue, 10) + countColumn(totals.quantity, 10);
    figures +=
        totals.quantity == Currency{}
            ? std::string(6, ' ') + "@.@@"
            : amountColumn(quotientShown(totals.grossValue, totals.quantity, kKeyLineDecimals), 10);
    figures +=
        countColumn(totals.listValue - totals.grossValue, 10) + amountColumn(totals.grossValue, 11);
    // Tested before the zero sales below, so a report without sales still ends in 100.0. Both
    // texts are 7 wide, like the percentage.
    if (totalLine) return figures + "  100.0";
    if (allSales == Currency{}) return figures + "    @.@";
    return figures +
           core::formatGroupedOrOneDecimal(percentOfShown(totals.grossValue, allSales, 1), -7);
}

void appendValuedMovementFigures(std::string& out, const AggregateRecord& totals) {
    // With costValue 500, netValue -20, listValue 300 and costedNetValue 280, the price deviation
    // is 300 - 280 = 20 and the computed stock change 500 - 20 - 300 = 180.
    for (const Currency figure :
         {totals.costValue, totals.netValue, totals.costedNetValue,
          totals.listValue - totals.costedNetValue,
          totals.costValue + totals.netValue - totals.listValue, totals.grossValue}) {
        core::appendIntegerOrGroupedAmount(out, figure, 10);
    }
}

std::string codePartFigures(const AggregateRecord& totals) {
    // The widths add up to 58, which fills columns 41 to 98; widening one column means narrowing
    // another.
    return countColumn(totals.purchaseQuantity, 9) + countColumn(totals.quantity, 9) +
           countColumn(totals.extraValue, 9) + countColumn(totals.purchasePrice, 13) +
           countColumn(totals.netValue, 9) + countColumn(totals.stockValue, 9);
}

}  // namespace reports::engine
