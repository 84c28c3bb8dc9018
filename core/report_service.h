#pragma once
// The reports as the folders built below them call them: the goods receipt runs a report and
// turns the report window to the receipt picture's history or to the pick-up notice log, the
// report window runs its report after its last limit, and the settlement batch of the payment
// cards sorts its work copy with the record sort of the reports. The program start sets it as
// Till::services.reports.

#include <cstdint>
#include <string>

namespace core {

struct Till;

class ReportService {
  public:
    virtual ~ReportService() = default;
    // The report run of the report window (reports/report_run.h).
    virtual void runReport(Till& till) const = 0;
    // The same run of the report that the caller names by its kind and number, as the report
    // window's lists set them (reportInfo 2 and 3 of the report engine).
    virtual void runChosenReport(Till& till, const std::string& kind,
                                 const std::string& number) const = 0;
    // The history view of the receipt picture (reports/recent_transactions.h).
    virtual void showRecentTransactions(Till& till, int16_t step) const = 0;
    // The report window turned to its view of report 901, the pick-up notice log.
    virtual void preparePickupNoticeLog(Till& till) const = 0;
    // The settlement batch's work copy DALMO.PKS sorted by card type and archive reference;
    // false when it could not be sorted (a message has named it).
    virtual bool sortCardWorkCopy(Till& till) const = 0;

  protected:
    ReportService() = default;
    ReportService(const ReportService&) = default;
    ReportService& operator=(const ReportService&) = default;
};

// The till's report service; std::logic_error when none is set.
const ReportService& reportService(const Till& till);

}  // namespace core
