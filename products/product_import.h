#pragma once
// The product import: at login, in brackets of its own, every line of "tuo-tie.txt" in the data
// folder goes through the product window's fields and the product save (module "T"), as a typed
// product would, and the file becomes "tuo-tie.old". The progress window cdsal follows the lines.
//
// The lines are taken many to a bracket, the caller holding none, so that other tills get their
// turn in between (core/batched_import.h): the rename is done at the commit of the bracket with
// the last line, and a till that dies half way leaves the file to be taken on from its last
// committed bracket at the next login, never importing a line twice nor losing one. A file that
// could not be renamed is named in a box and nothing is taken.
//
// The lines up to the last empty, blank or TAB-led line that a product line follows are the
// feed's header and are skipped. A line without code or name, with more than 20 fields, or whose
// code holds a control character is skipped without a word; so is a line of 19 fields for a code
// already in the register (such a feed only creates products). A line with a number beyond what
// its field holds is refused, and named by its number in one box at the end, with those that a
// run cut short refused before it.

#include <string>

#include "core/batched_import.h"
#include "core/import_line.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

class ProductWindow;

inline constexpr const char* kProductImportFile = "tuo-tie.txt";
inline constexpr const char* kProductImportDoneFile = "tuo-tie.old";

// False when a bracket of lines could not be stored: told, the rest waits for the next login.
bool importProducts(core::Till& till, int linesPerBracket = core::kImportLinesPerBracket);

// The name of the first field of the split line whose number lies beyond
// what its stored field holds (the VAT an Integer, the alert limit a Long, prices and stock
// amounts), or "" when every number fits: such a line is refused, not stored cut to the range.
// A VAT percent must also be one `allowedVatRates` knows (see isKnownVatPercent).
std::string importFieldBeyondRange(const core::ImportLine& fields,
                                   std::string_view allowedVatRates);

// The fields of the split line put into the product window, field by field
// as the feed's layout and its field count decide, over the stored product the window shows (or
// empty fields for a new one). `existing` tells whether the code is in the register.
void applyImportFields(core::Till& till, ProductWindow& cftuo, core::ImportLine f, bool existing);

}  // namespace products
