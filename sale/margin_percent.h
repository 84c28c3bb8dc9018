#pragma once
// The purchase price and margin labels of the sale line ("Osto", "Kate-%").
//
// STAND-IN until the line price fields are built: records its call ("showMarginPercent") in
// Till::standInCalls and shows or hides no label.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void showMarginPercent(core::Till& till);

}  // namespace sale
