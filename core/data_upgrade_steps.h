#pragma once
// The steps of the data upgrade that do more than set a field of the system records. Each needs
// the write-mode bracket; what they change follows the bracket.

#include <string>

namespace core {

struct Till;

// The old currency's rate that the data kept in marks converts by.
inline constexpr double kMarksPerEuro = 5.94573;

// lastCustomerNumber and lastSupplierNumber := the highest number of an active customer ("A")
// or supplier ("H") key of DALMO.006 plus 1, 0 without one; keys whose six characters after the
// letter hold a "%" do not count. Written into record 1.
void recountPartyNumbers(Till& till);

// The money movements ("N") of 2001 and earlier in DALMO.004 from marks to euros.
void convertMarkMovements(Till& till);

// The document files "*.0AX" and "*.0AT" of the data folder take their new names: the number
// of their first line's first six characters in four hexadecimal digits, the old name's
// characters 5 to 8, and ".0BX" or ".0BT". A new name already in use keeps the old file as it is;
// so does a file that could not be read (named in a box).
void renameDocumentFiles(Till& till);

// Copies the shipped card tables of the program folder over the data set's: "dalmo.ltu" over
// "dalmo.008" and "dalmo.kty" over "dalmo.009". False, with a box naming it, when one is missing
// from the program folder; nothing is then copied.
bool copyShippedCardTables(Till& till);

}  // namespace core
