#pragma once
// The customer's price for a sale line: the best of the customer's own discount, the largest
// campaign percent and the lowest campaign price that the benefit tables give the customer's group
// on the item, written into the sale window's list price, discount and price fields with the
// benefit key that the line records (the discount field's tag).
//
// Both tables are read whole for every product shown, DALMO.007 first, then DALMO.117 when it is
// there; a missing table reads as empty. A "?" of a record's pattern matches any character at its
// place, the rest compares exactly. Ties keep the earlier: the own discount before an equal
// campaign percent, DALMO.007 before DALMO.117; a campaign price wins when it is not above the
// discounted price. No percent takes more than the whole price.

#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace customers {

// itemText: the product group and class key records as six digits each, then the 13-character
// product code. True when a percent or a campaign price applies (the three fields are then set);
// false leaves the list price and price fields to the caller, with the discount field emptied and
// its tag "0".
bool applyCustomerBenefit(core::Till& till, std::string_view itemText, platform::Currency price);

}  // namespace customers
