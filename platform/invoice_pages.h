#pragma once
// The printed pages of an invoice document (invoicing/invoice_document_record.h): one layout for
// the invoice print program, which prints them, and for the till, which keeps them as text when
// no program takes the document, so that a kept invoice reads and prints as the printed one.
// Each page is headed by the document's header laid out with its labels: the title, the shop,
// the customer's address and the document's numbers, dates and terms, a field left out where the
// document has none; then as many print lines as the page has room for. The bank transfer form,
// when asked for, follows each copy on a page of its own.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The header of every page, in the document's own letters; a value longer than its place goes on
// under its label.
std::vector<std::string> invoicePageHeader(const std::vector<std::string>& records);

// The bank transfer form, from the header's fields.
std::vector<std::string> bankTransferForm(const std::vector<std::string>& records);

// The lines of `copies` copies of the document (its 84-character records), pages of `pageLines`
// lines; a line beginning with a form feed begins a new page. Trailing blanks are left out.
std::vector<std::string> invoicePages(const std::vector<std::string>& records, int copies,
                                      int32_t pageLines, bool bankTransfer);

}  // namespace platform
