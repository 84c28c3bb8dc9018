#pragma once
// Supplier memos: DALMO.020 holds the texts, DALMO.019 an index from the supplier code (cut to 13
// characters) to the text's record, kept in ascending byte order. Both files are opened per
// operation, so other tills' memos are seen at once; a data set without memos has neither file.
// The supplier key's amount holds the length of its memo as last stored, which the goods receipt
// window shows as imgNouto while it is not 0.

#include <string>
#include <string_view>

#include "core/till.h"

namespace goodsin {

// The memo trimmed of blanks at both ends, "" when the supplier has none. Searches twice, the
// second time on freshly opened files, to see a memo another till has just added. Sets
// till.goodsin.supplierMemoRecordNumber (0 when none).
std::string readSupplierMemo(core::Till& till, std::string_view code);

// Stores the text (cut to 499 characters) as the supplier's memo in a write bracket of its own,
// records the whole text's length in the supplier key and shows or hides imgNouto. The memo is
// looked up again inside the bracket: the record of the code's entry is overwritten only when it
// holds that code, otherwise a new memo is added, so a memo of another supplier or one another
// till added since the read is never overwritten or indexed twice. A memo is never deleted: an
// empty text blanks it.
void writeSupplierMemo(core::Till& till, std::string_view code, std::string_view text);

// The next writeSupplierMemo is to add a new memo.
void resetSupplierMemoPointer(core::Till& till);

}  // namespace goodsin
