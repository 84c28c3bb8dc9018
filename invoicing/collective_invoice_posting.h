#pragma once
// The journal record and the customer's key of a collective invoice. Outside file-receivables mode
// (setting "Reskontra" of section "Asiakas" anything but exactly "On") the invoice moves the
// customer's balance; in it the open invoices are the document files and the balance stays.

#include <string>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// The invoice number text: "Laskusarja ulk" (external) or "Laskusarja sis" (internal) of section
// "Asiakas" and the next number of series 6 or 7 in five digits.
struct PostedCollectiveInvoice {
    std::string invoiceNumberText;
    int32_t journalRecord = 0;
};

// Draws the voucher number (series 1) and the invoice number, finds or creates the key "A" +
// `customerName`, writes it back to both key files and appends the "A" record of `amount`. Inside
// the write-mode bracket; `internal` as isInternalSale says of the customer's group text.
PostedCollectiveInvoice postCollectiveInvoice(core::Till& till, platform::Currency amount,
                                              const std::string& customerName, bool internal);

}  // namespace invoicing
