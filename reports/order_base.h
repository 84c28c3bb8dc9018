#pragma once
// The order base DALMO.tmp of the work folder: the rows of the customers' orders, the suppliers'
// order books or the offers, rebuilt for the order base reports.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// STAND-IN until the order base is built: records its call ("buildOrderBase", detail the mode)
// and builds nothing.
void buildOrderBase(core::Till& till, int16_t mode);

}  // namespace reports
