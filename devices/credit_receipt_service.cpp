/*
 * Fetches the credit receipt service from the till's services, where it is required.
 */
#include "devices/credit_receipt_service.h"

#include "core/till.h"
#include "core/till_services.h"

namespace devices {

const CreditReceipts& creditReceipts(const core::Till& till) {
    return core::requiredService(till.services.creditReceipts, "credit receipt");
}

}  // namespace devices
