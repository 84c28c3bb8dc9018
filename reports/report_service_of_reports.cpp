/*
 * Lets code that knows just the core::ReportService interface run reports, by forwarding its
 * virtual calls to free functions in this namespace. The adapter holds no data, and what a call
 * works on travels in the till.
 */
#include "reports/report_service_of_reports.h"

#include "core/till.h"
#include "reports/engine/report_engine_state.h"
#include "reports/recent_transactions.h"
#include "reports/report_run.h"
#include "reports/report_sort.h"
#include "reports/report_view.h"

namespace reports {
namespace {

class ReportsForLowerFolders final : public core::ReportService {
  public:
    // The reports:: prefix is required: unqualified, the name would find this member first and
    // recurse endlessly.
    void runReport(core::Till& till) const override { reports::runReport(till); }
    void runChosenReport(core::Till& till, const std::string& kind,
                         const std::string& number) const override {
        // runReport takes no selection arguments, so both slots must be filled before the call.
        till.reportEngine.reportInfo[2] = kind;
        till.reportEngine.reportInfo[3] = number;
        reports::runReport(till);
    }
    void showRecentTransactions(core::Till& till, int16_t step) const override {
        reports::showRecentTransactions(till, step);
    }
    void preparePickupNoticeLog(core::Till& till) const override {
        reports::preparePickupNoticeLog(till);
    }
    // Column -1: by card type and archive reference.
    bool sortCardWorkCopy(core::Till& till) const override { return sortRecordFile(till, -1); }
};

}  // namespace

const core::ReportService& reportServiceOfReports() {
    // Built on the first call and kept until program exit, so callers may hold the reference.
    static const ReportsForLowerFolders service;
    return service;
}

}  // namespace reports
