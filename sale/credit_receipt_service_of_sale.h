#pragma once
// The sale's credit receipt as the receipt composer of the devices makes it
// (devices/credit_receipt_service.h): the program start sets it as
// Till::services.creditReceipts.

#include "devices/credit_receipt_service.h"

namespace sale {

const devices::CreditReceipts& creditReceiptsOfSale();

}  // namespace sale
