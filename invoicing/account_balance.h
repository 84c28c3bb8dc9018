#pragma once
// The sales-account balance of a customer by the code typed in the sale window's customer field
// cfmyy.akoodi0: its key record's amount, negative while the customer owes.

#include <string>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// The balance, read into Till::keyRecord; 0 for a customer without a key record (nothing is read
// then). A balance of 0 reads as 0.0001 while the customer's pending collective-invoice lines
// exist, so that callers asking "anything on the account?" see them.
platform::Currency getCustomerAccountBalance(core::Till& till, const std::string& customerCode);

// The customer's pending collective-invoice lines "K<key record 000000>.0KL" in the data folder.
std::string pendingInvoiceLinesPath(const core::Till& till, int32_t keyRecordNumber);

}  // namespace invoicing
