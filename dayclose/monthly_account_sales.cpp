#include "dayclose/monthly_account_sales.h"

#include "core/amount_format.h"
#include "core/stand_in_call.h"

namespace dayclose {

void accumulateMonthlyAccountSale(core::Till& till, platform::Currency amount,
                                  const std::string& customerKey) {
    core::recordStandInCall(till, "accumulateMonthlyAccountSale",
                            core::formatTwoDecimals(amount) + "|" + customerKey);
}

}  // namespace dayclose
