#pragma once
// The balance of the sales account of the customer in the sale window's customer code field
// (cfmyy.akoodi0), negative while the customer owes: 0 for a code the key register lacks, and
// 0.0001 when the balance is 0 but lines wait for the customer's collective invoice, so that the
// till still knows the customer has business open.
//
// STAND-IN until the invoice text file and the account balance are built: records its call
// ("getCustomerAccountBalance", the customer code as detail) in Till::standInCalls and answers the
// amount of the customer's key record as it stands, without the collective-invoice lines.

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

platform::Currency getCustomerAccountBalance(core::Till& till);

}  // namespace invoicing
