/*
 * Builds report lines by joining fixed-width pieces, so that every layout comes to 98 columns. The
 * code and name open most layouts with 39 columns, and unitAndValues closes the stock layouts with
 * 32, so a change of width in either moves several lists at once. The functions keep no state and
 * write nothing: they return text made from the product as the caller hands it over, and the
 * caller writes it.
 */
#include "reports/engine/product_list_lines.h"

#include <cmath>

#include "core/amount_format.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/engine/kept_apart.h"

namespace reports::engine {

namespace {

using platform::Currency;
using namespace platform::literals;

std::string vatColumn(const products::ProductRecord& product, int width) {
    return core::alignRight(std::to_string(product.vatPercent), width);
}

// Code, a blank and the name: the first 39 columns of most layouts.
std::string codeAndName(const products::ProductRecord& product) {
    return product.code.str() + " " + product.name.str();
}

std::string isoDate(double day) {
    const platform::CivilDate date = platform::civilDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Unit, unit value and stock times it: the last 28 columns of the stock layouts.
std::string unitAndValues(const products::ProductRecord& product, Currency unitValue) {
    // With its four leading blanks the piece takes 32 columns: 4 + 3 + 12 + 13. The value is
    // worked out here from stock and unit value, so a stock below zero shows a value of the
    // opposite sign to its price.
    return "    " + product.unit.str() + core::formatAmount(unitValue, 12) +
           core::formatAmount(platform::times(product.stockQuantity, unitValue), 13);
}

}  // namespace

std::string stockColumn(Currency stock) {
    if (stock == Currency{}) return std::string(13, ' ') + "0";
    // Width 100 gives the amount in its shortest form, which is then set right in the 14 columns.
    return core::alignRight(core::formatAmount(stock, 100), 14);
}

std::string registerListLine(const products::ProductRecord& product, const std::string& groupName,
                             const std::string& className) {
    // 39 + 5 + 3 + 25 + 1 + 25 = 98 columns.
    return codeAndName(product) + vatColumn(product, 5) + "   " + core::padRight(groupName, 25) +
           " " + core::padRight(className, 25);
}

std::string priceListLine(const products::ProductRecord& product, Currency firstPrice,
                          Currency secondPrice) {
    return product.code.str() + "  " + product.name.str() + std::string(12, ' ') +
           product.unit.str() + vatColumn(product, 8) + core::formatAmount(firstPrice, 20) +
           core::formatAmount(secondPrice, 15);
}

std::string stockListLine(const products::ProductRecord& product, Currency unitValue) {
    // 39 + 3 + 10 + 14 + 32 = 98 columns; the stock ends at column 66, where quantityTotalLine
    // ends its quantity too.
    return codeAndName(product) + "   " + isoDate(product.inventoryDate) +
           stockColumn(product.stockQuantity) + unitAndValues(product, unitValue);
}

std::string negativeAverageLine(const products::ProductRecord& product) {
    // The 11 blanks and three dots fill the same 14 columns as the quantity, so the unit and the
    // values stay in place.
    const std::string stock = product.countsStock() ? core::formatAmount(product.stockQuantity, -14)
                                                    : std::string(11, ' ') + "...";
    return codeAndName(product) + "   " + isoDate(product.inventoryDate) + stock +
           unitAndValues(product, product.averagePrice);
}

std::string inventoryDueLine(const products::ProductRecord& product, double dueDay,
                             char dateSeparator) {
    const platform::CivilDate due = platform::civilDate(dueDay);
    char month[16];
    std::snprintf(month, sizeof month, "%04d%c%02d", due.year, dateSeparator, due.month);
    return codeAndName(product) + std::string(6, ' ') + core::alignRight(month, 7) +
           stockColumn(product.stockQuantity) + unitAndValues(product, product.averagePrice);
}

std::string outsideStockLine(const products::ProductRecord& product) {
    // The dots take the 13 columns of the date and the 14 of the stock in stockListLine, which
    // keeps the values under the same headings.
    return codeAndName(product) + "   ..........    .........." +
           unitAndValues(product, product.averagePrice);
}

std::string alertListLine(const products::ProductRecord& product) {
    const Currency alert = Currency::fromUnits(product.alertLimit);
    const Currency shortfall = alert - product.stockQuantity;
    // Integer division drops the fraction for the shortfall column only; the value below uses the
    // full shortfall. With a limit of 10, a stock of 7.5 and an average price of 4.00 the line
    // shows 2 missing, worth 10.00.
    const Currency wholeShortfall = Currency::fromUnits(shortfall.raw() / Currency::kScale);
    return codeAndName(product) + "   " + product.unit.str() + core::formatAmount(alert, -10) +
           core::formatAmount(product.stockQuantity, -10) + core::formatAmount(wholeShortfall, -9) +
           core::formatAmount(product.averagePrice, 12) +
           core::formatAmount(platform::times(shortfall, product.averagePrice), 12);
}

std::string webShopListLine(const products::ProductRecord& product, const std::string& groupName,
                            const std::string& className, char decimalSeparator) {
    std::string price = amountKeptApart(product.salesPrice, 9);
    for (char& c : price) {
        if (c == '.') c = decimalSeparator;
    }
    return codeAndName(product) + price + "  " + core::padRight(groupName, 24) +
           core::padRight(className, 24);
}

std::string quantityTotalLine(Currency quantity, Currency value) {
    // Quantities can cancel out while the value does not: 5 pieces at 2.00 and -5 at 3.00 give
    // quantity 0 and value -5.00. The average is then written as 0 instead of dividing by zero.
    const Currency average =
        quantity == Currency{} ? Currency{} : platform::quotient(value, quantity);
    return "YHTEENSÄ"_w + std::string(40, ' ') +
           core::alignRight(core::commaToPoint(core::formatAmount(quantity, 100)), 18) + "    YKS" +
           core::formatAmount(average, 12) + core::formatAmount(value, 13);
}

}  // namespace reports::engine
