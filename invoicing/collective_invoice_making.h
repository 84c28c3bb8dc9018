#pragma once
// Making a customer's collective invoice: the pending lines of the collective file become the
// invoice text lasku.tmp, the invoice is posted to the journal and the customer's key, and the
// collective file goes, all in one write-mode bracket. Another till cannot append a sale to the
// file or make the same invoice in between, and a failure anywhere takes back all of it.

#include <cstdint>
#include <string>

#include "invoicing/collective_invoice_view.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// Whether a customer group text makes the sale internal ("/SIS" or "SIS=0%" in it).
bool isInternalGroupText(const std::string& groupText);

// The delivery-note form ("LaskuMuoto" "Lähete" of section "Asiakas") posts a collective file's
// goods lines and then its total into the account table of the customer `keyRecordNumber`;
// any other form posts nothing.
void postCollectiveLines(core::Till& till, const CollectiveInvoiceView& view,
                         int32_t keyRecordNumber);

struct CollectiveInvoiceOrder {
    int32_t keyRecordNumber = 0;
    std::string customerName;   // the key name without trailing blanks
    std::string customerGroup;  // its group's name, "*" for none
};

enum class CollectiveInvoiceMade {
    made,             // posted, lasku.tmp written, the collective file gone
    alreadyInvoiced,  // the file had gone: another till made the invoice first
    notMade,          // a file could not be read or written, or a line is bad: told, nothing kept
};

// Posts and empties the customer's collective file. Nothing is printed here: the caller builds
// the document from lasku.tmp after the bracket, when the result is `made`. A failure is told in
// a box naming the file; the message for an invoice already made is left to the caller.
CollectiveInvoiceMade makeCollectiveInvoice(core::Till& till, const CollectiveInvoiceOrder& order);

// A collective file whose line has a VAT percent outside 0-99: told naming the file and the line.
void tellBadCollectiveLine(core::Till& till, const std::string& path, const BadCollectiveLine& bad);

}  // namespace invoicing
