#pragma once
// The sale's credit receipt as the receipt composer of the devices makes it
// (core/credit_receipt_service.h): the program start sets it as
// Till::services.creditReceipts.

#include "core/credit_receipt_service.h"

namespace sale {

const core::CreditReceipts& creditReceiptsOfSale();

}  // namespace sale
