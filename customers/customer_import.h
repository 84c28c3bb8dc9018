#pragma once
// The customer import: at login, in brackets of its own, every line of "asi-tie.txt" in the data
// folder goes through the sale window's customer fields and the party save, as a typed customer
// would, and the file becomes "asi-tie.old" when the bracket with its last line commits
// (customers/party_import.h). The progress window cdsal follows the lines.
//
// A line: 1 the customer group (created when new), 2 the code, taken as it stands, 3 to 6 the
// address lines and 7 to 10 the note lines, each joined after two blanks, 11 the discount ("," as
// the decimal sign allowed), 13 "P" for a passive customer. A line of 12 or 13 fields sets the
// discount even when empty (0); a shorter one with an empty discount keeps the customer's stored
// discount (0 for a new customer).

#include "core/batched_import.h"

namespace core {
struct Till;
}  // namespace core

namespace customers {

inline constexpr const char* kCustomerImportFile = "asi-tie.txt";
inline constexpr const char* kCustomerImportDoneFile = "asi-tie.old";

// False when a bracket of lines could not be stored (see importPartyFile).
bool importCustomers(core::Till& till, int linesPerBracket = core::kImportLinesPerBracket);

}  // namespace customers
