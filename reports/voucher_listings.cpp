#include "reports/voucher_listings.h"

#include <string>

#include "core/stand_in_call.h"

namespace reports {

void runVoucherListing(core::Till& till, int16_t reportNumber) {
    core::recordStandInCall(till, "runVoucherListing", std::to_string(reportNumber));
}

}  // namespace reports
