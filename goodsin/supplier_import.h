#pragma once
// The supplier import: at login, in brackets of its own, every line of "toi-tie.txt" in the data
// folder goes through the goods receipt's supplier fields and the party save, as a typed supplier
// would, and the file becomes "toi-tie.old" when the bracket with its last line commits
// (customers/party_import.h). The progress window cdsal follows the lines.
//
// A line (SupplierImportRecord): 1 the supplier group, 2 the code, taken as it stands, 3 to 6 the
// address lines and 7 to 10 the note lines, each joined after two blanks, 11 the annual purchase
// discount ("," as the decimal sign allowed), 13 "P" for a passive supplier. A line of 12 or 13
// fields is the whole record, its empty fields clearing too; a line of any other length changes
// only what it fills, the rest staying as the supplier has it stored (empty and 0 when new). The
// passive box keeps the last line's flag.

#include <array>
#include <string>

#include "core/batched_import.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

inline constexpr const char* kSupplierImportFile = "toi-tie.txt";
inline constexpr const char* kSupplierImportDoneFile = "toi-tie.old";

// One line of "toi-tie.txt", by its fields.
struct SupplierImportRecord {
    std::string supplierGroup;
    std::string supplierCode;
    std::array<std::string, 4> addressLines;
    std::array<std::string, 4> noteLines;
    std::string annualDiscountPercent;
    std::string passiveMark;
};

// False when a bracket of lines could not be stored (see customers::importPartyFile).
bool importSuppliers(core::Till& till, int linesPerBracket = core::kImportLinesPerBracket);

}  // namespace goodsin
