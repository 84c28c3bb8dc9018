#pragma once
// Entering the line typed in the sale window's line fields into the sale in memory.
//
// STAND-IN until the sale lines are built: records its call ("enterSaleLine") in
// Till::standInCalls and changes no sale, field or focus.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void enterSaleLine(core::Till& till);

}  // namespace sale
