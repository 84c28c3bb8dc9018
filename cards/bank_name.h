#pragma once
// The names of banks and card companies by their connection codes, from the bank code lines
// (DALMO.008, Till::cardTables.bankCodes), cut to 29 columns: the code, ": " and the name.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// The name of the connection code (padded to two characters): the found line from its fifth
// column on, without trailing blanks. A code not in the table, or a blank one, gives "".
std::string lookUpBankName(core::Till& till, const std::string& code);

// A domestic bank's connection code: blank, or digits at both ends once blanks are dropped. The
// cards of domestic banks share their terms, under two blanks for bank cards.
bool isDomesticBankCode(const std::string& code);

}  // namespace cards
