#pragma once
// The copy of a stored invoice document for the chain, made at the hand-over when the receivables
// are kept by the chain ("Reskontra" of section "Asiakas" is "KETJU"): an invoice or credit
// invoice of the shop "Myymälä" of section "NoxNet" goes to the data folder's "upload" folder as
// "id_000_<shop>_<file name>", where the chain's transfer collects it. Internal invoices and other
// documents stay in the shop.
//
// The chain's transfer only takes what is there: a copy that cannot be made (no upload folder, no
// stored document) is left out without a word, and a copy is put in place whole or not at all.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// The name the chain knows a stored document by ("id_000_12_00042.lku").
std::string chainCopyName(const std::string& shopId, const std::string& fileName);

void uploadInvoiceCopyToChain(core::Till& till, const std::string& documentPath,
                              const std::string& title);

}  // namespace invoicing
