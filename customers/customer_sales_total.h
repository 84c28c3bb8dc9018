#pragma once
// The customer frame's caption in the sale window after a customer has been chosen: the first
// line of the customer's address block.
//
// Until the customer information subsystem is built, the caption is the first line of asrek(0)
// (up to the first CR LF) or "Asiakas", without the purchase total, and the call is recorded in
// Till::standInCalls ("showCustomerSalesTotal"). The result is the purchase total: zero.

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace customers {

platform::Currency showCustomerSalesTotal(core::Till& till);

}  // namespace customers
