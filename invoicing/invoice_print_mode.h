#pragma once
// The invoice printer's mode, taken from a customer's free text (the notes of DALMO.014): "S" by
// default, "R" when the text holds "#R", or, when it holds "VAT=", the text from that "VAT=" to
// the end of its line without trailing blanks: a foreign VAT id, which also makes the sale one
// without VAT. Letter case does not matter; the result is upper case. A one-character mode prints
// with "DAL03.EXE ", a longer one with "DAL13.EXE ".
//
// The mode of the document handled last is kept by the invoice window cflku, loaded hidden when it
// is not loaded; a till without windows keeps it nowhere.

#include <string>
#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

std::string getInvoicePrintMode(core::Till& till, std::string_view text);

}  // namespace invoicing
