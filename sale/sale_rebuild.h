#pragma once
// The sale entered again line by line (branch scaffold: the real rebuild replaces this header).

namespace core {
struct Till;
}  // namespace core

namespace sale {

void reenterSaleLines(core::Till& till, bool scale);

}  // namespace sale
