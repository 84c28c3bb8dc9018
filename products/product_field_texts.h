#pragma once
// The texts of the product window's fields as the field rules leave them and the product save
// reads them: the sales unit with its pack content, the VAT percent among the allowed rates, the
// inventory month, and the numbers typed into the fields.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/currency.h"

namespace products {

// The unit field as typed, made the unit alone ("KG "), or the unit with a pack content in one of
// the measures the labels know ("KPL = 0.5 l  "); a quantity without such a measure is dropped.
std::string unitFieldText(std::string_view typed);

// The pack content split out of a unit field longer than three characters, as unitFieldText
// writes it: the quantity from the seventh character on without the last four, the measure the
// last three. A text of three characters or fewer has none.
struct PackContent {
    std::string quantity;
    std::string measure;
};
PackContent packContentOf(std::string_view unitField);

// Whether the VAT field passes the allowed rates ("AlvKannat", each followed by a blank; empty:
// every rate passes): its first two characters with a blank appended occur in them.
bool isAllowedVatRate(std::string_view allowedRates, std::string_view vatField);
// Whether a VAT percent read from a file or an answer is one a product may carry: rounded to the
// whole number the save stores, 0 to 99 (the field shows two digits), one the allowed rates pass.
bool isKnownVatPercent(std::string_view allowedRates, std::string_view text);

// The inventory month "YYYY-MM" of a field, when its year lies from 1997 to `latestYear` and its
// month from 1 to 12.
bool isAcceptedInventoryMonth(std::string_view field, int latestYear);

// A number typed into a field: nothing when it lies beyond the amount range, so that no limit
// check can let it pass; a text without a number reads 0.
std::optional<platform::Currency> typedAmount(std::string_view text);
// The same for a save, where a number beyond the range reads 0, as any text that is no number.
platform::Currency storedAmount(std::string_view text);
// A whole number for a Long or Integer field: rounded, a half to the even neighbour, as the stored
// fields have always been filled, and kept inside the field's range.
int32_t storedLong(std::string_view text);
int16_t storedInteger(std::string_view text);
// Whether a text from outside (an import, the chain's answer) can be stored as it reads: its
// whole number inside the Long or Integer field's range, its amount inside the amount range. An
// import refuses a text these would otherwise cut to the range.
bool fitsLong(std::string_view text);
bool fitsInteger(std::string_view text);
bool fitsAmount(std::string_view text);

}  // namespace products
