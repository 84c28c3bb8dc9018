#pragma once
// The after-sale options cfmyy.mop(0) to mop(4) as the tender step leaves them for the payment
// code: a new sale, the sales-account statement, a copy, a paper document and the cancel. The
// defaults fit a cash sale; an invoice, a sales-account charge and a collective invoice name
// their own documents, and the statement is offered only while the customer's account is not
// even.

#include "sale/payment_codes.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

void setAfterSaleCaptions(core::Till& till, PaymentCode code);

}  // namespace sale
