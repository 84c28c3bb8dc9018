#pragma once
// The day close as the folders built below it call it: the report window reprints the cash
// settlement, an invoice empties the account table before it posts, and an invoice document posts
// its lines and total into the day close's account table and lists its balances after the totals.
// The program start sets it as Till::services.dayClose.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/currency.h"

namespace core {

struct Till;

class DayCloseService {
  public:
    virtual ~DayCloseService() = default;
    // dayclose::composeCashSettlement; false when nothing was composed.
    virtual bool composeCashSettlement(Till& till, int16_t mode) const = 0;
    // dayclose::clearAccountTotals.
    virtual void clearAccountTotals(Till& till) const = 0;
    // dayclose::postSpecialCustomerInvoiceLine.
    virtual void postSpecialCustomerInvoiceLine(Till& till, std::string_view itemCode,
                                                int32_t keyRecordNumber,
                                                platform::Currency unitPrice,
                                                platform::Currency quantity, int16_t vatPercent,
                                                char kind, platform::Currency amount) const = 0;
    // dayclose::accountPostingTexts.
    virtual std::vector<std::string> accountPostingTexts(const Till& till) const = 0;

  protected:
    DayCloseService() = default;
    DayCloseService(const DayCloseService&) = default;
    DayCloseService& operator=(const DayCloseService&) = default;
};

// The till's day close service; std::logic_error when none is set.
const DayCloseService& dayCloseService(const Till& till);

}  // namespace core
