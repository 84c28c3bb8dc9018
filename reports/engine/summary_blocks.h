#pragma once
// The summary blocks that end a report, from the totals of the report's journal selection: the
// VAT table of the sales or of the purchases, and the row of payments against sales.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports::engine {

enum class SummaryBlock : int16_t {
    salesVat = 1,
    payments = 2,
    purchasesVat = 3,
};

// Appends the block to the report text. The VAT tables list every percent 0 to 99 whose total is
// not zero, split into the value without VAT and the VAT, with their totals. The payments row
// first sets the roundings of the day totals to the product sales less every payment, and leaves
// them there for later readers. Any other kind writes nothing.
void writeSummaryBlock(core::Till& till, int16_t kind);

}  // namespace reports::engine
