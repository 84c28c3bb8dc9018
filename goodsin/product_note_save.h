#pragma once
// The product's note as the goods receipt changes it in passing: written straight into the
// product record, stamped with the time of the change, without an earlier version or a journal
// record.

#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

// Writes `note` (at most 200 characters kept) as the note of the product whose code is `code`,
// in a write bracket of its own, when it differs from the stored one (trailing blanks of either
// ignored); an unchanged note writes nothing. The product buffer then holds the record as stored.
// A code the register no longer holds (another till removed the product meanwhile) is told with
// message 3 and writes nothing: false.
bool saveProductNoteFromGoodsReceipt(core::Till& till, std::string_view code,
                                     std::string_view note);

}  // namespace goodsin
