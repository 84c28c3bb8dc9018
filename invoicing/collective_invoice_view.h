#pragma once
// A customer's collective file as the invoice browser shows it before the invoice is made: the
// pending customer's list row, the view rows with their VAT breakdown and totals, and the
// account postings that the delivery-note form ("LaskuMuoto" "Lähete") makes of its lines.
//
// The collective file "K" + the customer's key record number in six digits + ".0KL" holds a
// header line, then per sale a voucher line, its lines and a blank line (invoice text lines).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/currency.h"

namespace invoicing {

// The key record number of a collective file name (characters 2-7); 0 when they are no number.
// The file of a key record is pendingInvoiceLinesPath (account_balance.h).
int32_t collectiveFileKeyRecord(std::string_view fileName);

// The list row of a pending customer, 43 characters: the first 17 of the key name (the 25
// characters after the key's letter), 20 blanks and the key record number in six digits.
std::string pendingCustomerRow(std::string_view keyName, int32_t keyRecordNumber);
// The key record number at the end of a pending customer's row.
int32_t pendingCustomerRowKeyRecord(std::string_view row);

// A goods line (VAT column filled) as the delivery-note form posts it.
struct CollectiveLinePosting {
    std::string itemCode;  // columns 1-13
    platform::Currency lineTotal;
    int16_t vatPercent = 0;
};

struct CollectiveInvoiceView {
    std::vector<std::string> rows;  // headings, one row per line after the header, totals
    platform::Currency amountTotal;
    platform::Currency grandTotal;  // what the invoice is posted with
    std::vector<CollectiveLinePosting> postings;
};

// A line whose VAT percent reads outside 0 to 99: the file cannot be invoiced as it stands.
struct BadCollectiveLine {
    std::size_t lineNumber = 0;  // from 1, the header line being 1
    std::string vatText;         // columns 97-98 as written, trimmed
};

// The view of the file's lines (without line ends, the header first). Amounts are summed as they
// stand: a file written with VAT shows its sums with VAT. Nothing is returned for a bad line.
struct CollectiveInvoiceReading {
    std::optional<CollectiveInvoiceView> view;
    BadCollectiveLine badLine;
};
CollectiveInvoiceReading collectiveInvoiceView(const std::vector<std::string>& lines);

}  // namespace invoicing
