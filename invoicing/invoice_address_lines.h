#pragma once
// The address block of an invoice document (header records 14 to 20), and the customer's
// e-invoice address (record 30), both from the customer's information record.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace invoicing {

inline constexpr std::size_t kAddressLineWidth = 41;
inline constexpr std::size_t kAddressLines = 7;

// The customer's info text in upper case, one address line per text line; a line longer than 41
// characters goes on as the next address line. At most 7 lines; an empty text gives the customer's
// code as the only line.
std::vector<std::string> invoiceAddressLines(std::string_view infoText,
                                             std::string_view customerCode);

// The address line 1 of a receipt or delivery note made "Merkintä ..." in the sale window: the
// caption from its 10th character, or nothing when the caption is no such mark.
std::string markedAddressLine(std::string_view caption);

// The text after "XML" in the customer's notes up to its line end, with its first character (the
// "=" or ":") dropped and blanks trimmed ("XML=0037123456789"); empty when the notes name none.
std::string eInvoiceAddressFromNotes(std::string_view notes);

}  // namespace invoicing
