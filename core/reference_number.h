#pragma once
// Finnish domestic bank reference numbers: made for the invoices, typed at the till or read from a
// bank bar code or the bank's payment file. The one check digit of them all is here.

#include <string_view>

namespace core {

// The check digit of a reference's base by the banks' 7-3-1 method: the digits weighted 7, 3, 1,
// 7 ... from the right, the check digit is the last digit of 1000 - sum (for every base of the
// standard's length, (10 - sum mod 10) mod 10). A character other than a digit counts 0, as in
// an invoice base holding a document number's letters; the last digit of 1000 - sum as written
// keeps a digit for a sum past 1000, as on the invoices printed so.
char referenceCheckDigit(std::string_view base);

// Whether the last digit is the check digit of the others. An empty text and a text with anything
// but digits (a blank, a letter O for a zero) are not valid.
bool isValidReferenceNumber(std::string_view text);

}  // namespace core
