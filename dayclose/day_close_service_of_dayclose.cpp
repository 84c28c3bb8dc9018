/*
 * Gives callers that know only the core::DayCloseService interface access to the day close's
 * functions. Each override passes its arguments on unchanged to the free function of the same
 * name, and one shared object serves all callers.
 */
#include "dayclose/day_close_service_of_dayclose.h"

#include "dayclose/account_posting_lines.h"
#include "dayclose/account_table.h"
#include "dayclose/cash_settlement.h"
#include "dayclose/special_customer_postings.h"

namespace dayclose {
namespace {

class DayCloseForLowerFolders final : public core::DayCloseService {
  public:
    bool composeCashSettlement(core::Till& till, int16_t mode) const override {
        // The namespace must be written out: the bare name would find this member first and call
        // itself without end. The same goes for the overrides below.
        return dayclose::composeCashSettlement(till, mode);
    }
    void clearAccountTotals(core::Till& till) const override { dayclose::clearAccountTotals(till); }
    void postSpecialCustomerInvoiceLine(core::Till& till, std::string_view itemCode,
                                        int32_t keyRecordNumber, platform::Currency unitPrice,
                                        platform::Currency quantity, int16_t vatPercent, char kind,
                                        platform::Currency amount) const override {
        dayclose::postSpecialCustomerInvoiceLine(till, itemCode, keyRecordNumber, unitPrice,
                                                 quantity, vatPercent, kind, amount);
    }
    std::vector<std::string> accountPostingTexts(const core::Till& till) const override {
        return dayclose::accountPostingTexts(till);
    }
};

}  // namespace

const core::DayCloseService& dayCloseServiceOfDayclose() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. It has no fields of its own, and the state worked on comes in with `till`.
    static const DayCloseForLowerFolders service;
    return service;
}

}  // namespace dayclose
