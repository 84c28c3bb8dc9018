#pragma once
// The VAT percents a sale line may carry when the settings list none ("AlvKannat" empty): the
// ones the shop's settings and its product register use, and 0, which a sale to a customer who
// buys without VAT carries. A percent that none of them names was written over, and a line
// carrying it is damaged rather than a rate of its own.

#include <cstdint>
#include <set>

#include "platform/file.h"

namespace core {
struct Till;
}

namespace reports {

// The default rate of a new product (0 without VAT registration), the export sale's rate and the
// rates that have a bookkeeping account of their own.
void noteSettingsVatRates(const core::Till& till, std::set<int16_t>& rates);
// The percents of the products of an item file (DALMO.002, or DALMO.003 with the earlier
// versions, so that a rate changed during the day still names the day's lines); persons and empty
// records are passed over.
void noteRegisterVatRates(const platform::File& items, std::set<int16_t>& rates);

}  // namespace reports
