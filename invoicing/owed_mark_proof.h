#pragma once
// What the journal and the data files prove of an owed mark found on the disk. The mark lies where
// other tills and people may write, and its layout and checksum are sums anyone can make: a sound
// mark decides nothing by itself. An invoice is made from it only when the journal holds the
// voucher it names as stored by this till, on invoice, for the customer and the total of its
// lines, its invoice number has been given, and no invoice of that number is stored yet; a copy
// of a stored invoice is offered only for such a voucher whose invoice the data folder holds.

#include <optional>
#include <string>

#include "invoicing/owed_invoice_mark.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// Why the mark (of an invoice or internal invoice) is not borne out, as a finding that names it
// aside ("nimeää tositteen 000001, jota ..."); none when it is.
std::optional<std::string> unprovenOwedInvoice(core::Till& till, const OwedInvoice& owed);

}  // namespace invoicing
