#pragma once
// The margin of the line in the sale window: when both the price Mhinta and the purchase price
// (the number at the start of Labvalsum(1), as the found-item display wrote it) are other than 0,
// the labels "Kate-%" and "Osto" are shown with Labvalsum(0) a blank and 100 x (price - purchase
// price) / price in the pattern "0.0"; otherwise the four labels are hidden.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void showMarginPercent(core::Till& till);

}  // namespace sale
