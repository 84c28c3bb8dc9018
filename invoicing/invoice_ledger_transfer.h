#pragma once
// The hand-over of an invoice to an outside sales ledger: when "Reskontra" of section "Asiakas"
// names a file (any value but "On", "Ei", empty and "KETJU", in any letter case) and the
// receivables account of the invoice's kind is set in section "Tilit", the invoice's debit and
// credit lines (invoicing/invoice_ledger_lines.h) are appended to that file of the data folder.
//
// The file is shared by every till and read by the ledger program: each pair goes in after the
// commit of the bracket it is made in (its own when made outside one), whole or not at all, and
// once, also when a till dies on the way. One that cannot go in is told, naming the file; the
// invoice itself is stored and printed all the same.

#include <string>

#include "invoicing/invoice_ledger_lines.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// The ledger file of an invoice or internal invoice in the data folder; empty when the invoice
// does not go to a ledger.
std::string invoiceLedgerPath(const core::Till& till, bool internal);

// Appends the invoice's pair when it goes to a ledger; the accounts and the breakdown of the entry
// are taken from section "Tilit". False when the pair could not be written (the user has been
// told).
bool transferInvoiceToLedger(core::Till& till, InvoiceLedgerEntry entry);

}  // namespace invoicing
