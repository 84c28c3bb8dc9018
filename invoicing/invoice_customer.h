#pragma once
// The customer an invoice document is made for: the key record that the invoice text's first line
// names, and its information record, read through the open read set.

#include <cstdint>
#include <optional>
#include <string>

#include "core/key_record.h"
#include "customers/key_info_record.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

struct InvoiceCustomer {
    int32_t keyRecordNumber = 0;
    core::KeyRecord key;
    customers::KeyInfoRecord info;  // empty when the customer has none yet
};

// The customer's code: the key after its type letter, 25 characters without trailing blanks ("*"
// for a sale without a customer).
std::string invoiceCustomerCode(const core::KeyRecord& key);

// The customer of key record `keyRecordNumber`. A number of 0, one past the key file or a record
// that cannot be read is told in a box naming the file, and gives nothing: no document can be
// made for an unknown customer.
std::optional<InvoiceCustomer> readInvoiceCustomer(core::Till& till, int32_t keyRecordNumber);

}  // namespace invoicing
