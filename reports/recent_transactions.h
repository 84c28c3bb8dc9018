#pragma once
// The history view printed into the picture of the window in front: in the sale window the
// customer's latest transactions, paged while the receipt list is empty.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// step 0 shows the newest transactions, 20 and -20 the next and previous page, 10000 and -10000
// the end and the start.
//
// STAND-IN until the sales account at the till is built: records its call
// ("showRecentTransactions", the step as detail) and prints nothing.
void showRecentTransactions(core::Till& till, int16_t step);

}  // namespace reports
