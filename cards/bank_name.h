#pragma once
// The banks' names by their connection codes, as the settings show the name of the bank that
// receives the card settlements.
//
// STAND-IN until the card table files are built: lookUpBankName takes the name from the bank code
// lines that the menu window keeps in its list L(3) (core/system_records.h), not from a table of
// its own.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// The name of the bank with the two-character connection code: the first line of L(3) that begins
// with the code, from its fifth column on, without trailing blanks; "" when no line does or the
// run has no menu window.
std::string lookUpBankName(const core::Till& till, const std::string& code);

}  // namespace cards
