#pragma once
// The special customers' bookkeeping: every sale line to the account of the customer's group and
// the product's class, every settlement to the group's receivable account. The day close posts
// its journal lines so, and invoicing the lines and total of an invoice document, which leaves
// the document's VAT on "Myyntien alv".

#include <cstdint>
#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace dayclose {

// Posts the journal buffer's record by the rule of its kind: "M" a sale line and "A" a
// settlement from the journal, "$" an invoice line and "£" (Windows-1252 0xA3) an invoice total
// from invoicing. Lines post their value without VAT, to cents; settlements and totals their
// amount4, and only for invoices and sales-account sales (attribute 2 or -2). Other kinds post
// nothing.
void postSpecialCustomerEntry(core::Till& till, char kind);

// Puts an invoice document's line or total into the journal buffer (item code, customer's key
// record, unit price, quantity, VAT percent, amount) and posts it by `kind`.
void postSpecialCustomerInvoiceLine(core::Till& till, std::string_view itemCode,
                                    int32_t keyRecordNumber, platform::Currency unitPrice,
                                    platform::Currency quantity, int16_t vatPercent, char kind,
                                    platform::Currency amount);

}  // namespace dayclose
