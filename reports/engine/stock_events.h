#pragma once
// The stock events: inventory corrections, sales and goods received, each with the change of
// stock it made, the price it moved at and the change of stock value. Goods outside stock
// accounting are listed without a value.

namespace core {
struct Till;
}

namespace reports::engine {

// The body of report 5, into the open report text, from the journal selection open in its slot.
// A cancelled run stops at once.
void runStockEvents(core::Till& till);

}  // namespace reports::engine
