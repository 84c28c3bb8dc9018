#pragma once
// The 98-column lines of the product register lists, one layout a kind of list, and their total
// line. Amount columns write "." as the decimal point; the web shop's price alone writes the
// desktop's decimal sign.

#include <string>

#include "platform/currency.h"
#include "products/product_record.h"

namespace reports::engine {

// Code, name, VAT percent, group and class (12, 67, 73).
std::string registerListLine(const products::ProductRecord& product, const std::string& groupName,
                             const std::string& className);
// Code, name, unit, VAT percent and two prices (13, 76, 86).
std::string priceListLine(const products::ProductRecord& product, platform::Currency firstPrice,
                          platform::Currency secondPrice);
// Code, name, inventory date, stock, unit, the unit value and stock times it (14, 100, 122, 123,
// 23, 102, 125).
std::string stockListLine(const products::ProductRecord& product, platform::Currency unitValue);
// The same with the stock as a short quantity, dots for a product outside stock accounting (24).
std::string negativeAverageLine(const products::ProductRecord& product);
// Code, name, the due day's year and month, stock, unit, average price and the stock's value
// (22, 68).
std::string inventoryDueLine(const products::ProductRecord& product, double dueDay,
                             char dateSeparator);
// Code, name, dots for the stock, unit, average price and the stock's value (46).
std::string outsideStockLine(const products::ProductRecord& product);
// Code, name, unit, alert limit, stock, the shortfall and its value at the average price (21).
std::string alertListLine(const products::ProductRecord& product);
// Code, name, price in the desktop's decimal sign, group and class (85).
std::string webShopListLine(const products::ProductRecord& product, const std::string& groupName,
                            const std::string& className, char decimalSeparator);

// The stock column of 14 columns: 13 blanks and "0" for no stock, else its shortest form.
std::string stockColumn(platform::Currency stock);

// The total line of the value lists: quantity, "YKS", the average unit value and the value.
std::string quantityTotalLine(platform::Currency quantity, platform::Currency value);

}  // namespace reports::engine
