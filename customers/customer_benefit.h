#pragma once
// The customer's price for a sale line: a customer benefit of the customer or the customer's
// group for the item, or the customer's own discount, written into the sale window's list price,
// discount and price fields.
//
// STAND-IN until the benefit lookup is built: records its call ("applyCustomerBenefit", the item
// text as detail) in Till::standInCalls, touches no field and answers false (no benefit applies).

#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace customers {

// itemText: the product group and class key records as six digits each, then the 13-character
// product code.
bool applyCustomerBenefit(core::Till& till, std::string_view itemText, platform::Currency price);

}  // namespace customers
