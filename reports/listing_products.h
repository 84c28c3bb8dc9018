#pragma once
// What the listings of journal lines share with the engine: the product of the line in hand as
// it was at the line's time, and the sums of lines by key in the aggregate work files.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/log_record.h"
#include "core/record_reader.h"
#include "platform/currency.h"

namespace core {
struct Till;
}
namespace reports::engine {
class JournalProducts;
}

namespace reports {

// The product of listingLogRecord into listingProduct, by the rule of loadProductForLogRecord:
// the version valid at the line's time from 21.03.1998 on, the current one before; a code the
// register lacks gives an empty product with the line's own code, the code told once in a run.
// With `wholeProduct` false only its code and name, all a line shows: the other fields of
// listingProduct are then left as they were.
void loadListingProductForLogRecord(core::Till& till, engine::JournalProducts& products,
                                    bool wholeProduct = true);

// The extra text of a sale line: the line text of the "T" record its link names; empty when the
// link names no such record of the journal. A pass over many lines reads the texts through
// `texts`, which must be over the journal.
std::string saleLineExtraText(const core::Till& till, const core::LogRecord& line,
                              core::RecordCache<core::LogTextRecord>* texts = nullptr);

// Appends a quantity in the desktop's general number form ("1,5" with a decimal comma),
// right-aligned in `width`: of a longer one its last characters.
void appendListingQuantity(std::string& out, const core::Till& till, platform::Currency quantity,
                           int width);

// Adds listingLogRecord under `key` as addToAggregate adds a line, to the engine's one index and
// sums (the run's totals included). The caller opens the work files.
void addToListingAggregate(core::Till& till, std::string_view key, int16_t weight,
                           platform::Currency extraValue);

}  // namespace reports
