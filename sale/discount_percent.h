#pragma once
// The discount field cfmyy.ale worked out from the list price and the price of the line.
//
// STAND-IN until the line price fields are built: records its call ("computeDiscountPercent") in
// Till::standInCalls and leaves the discount field as it is.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void computeDiscountPercent(core::Till& till);

}  // namespace sale
