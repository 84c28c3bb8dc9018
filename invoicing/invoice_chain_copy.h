#pragma once
// The copy of a stored invoice document for the chain, made at the hand-over when the receivables
// are kept by the chain ("Reskontra" of section "Asiakas" is "KETJU").
//
// STAND-IN until the invoice ledger transfer and chain copy are built: uploadInvoiceCopyToChain
// only records its call as "uploadInvoiceCopyToChain" in Till::standInCalls, with the stored
// file's path and the document's title as its detail ("<path>|<title>"); nothing is copied yet.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

void uploadInvoiceCopyToChain(core::Till& till, const std::string& documentPath,
                              const std::string& title);

}  // namespace invoicing
