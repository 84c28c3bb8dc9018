#include <string>

#include "core/day_close_service.h"
#include "core/print_service.h"
#include "core/till.h"
#include "reports/engine/report_text.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/special_listings.h"
#include "reports/voucher_chooser.h"

namespace reports {

namespace {

constexpr int16_t kReprintMode = -1;
constexpr int kLeadingBlankLines = 3;
constexpr std::size_t kSettlementIndent = 29;

}  // namespace

void runSettlementReprint(core::Till& till) {
    if (!core::dayCloseService(till).composeCashSettlement(till, kReprintMode)) {
        // Back to choosing a report: the header alone is no report to show.
        rapexit(till, 0);
        return;
    }
    for (int n = 0; n < kLeadingBlankLines; ++n) engine::writeReportLine(till, "");
    ui::ListBox& settlement = reportWindow(till).raplistc;
    for (int row = 0; row < settlement.listCount(); ++row) {
        engine::writeReportLine(till, std::string(kSettlementIndent, ' ') + settlement.list(row));
    }
    forgetVoucherChoice(till);
    // Whole on disk before the printout, which closes the till's files.
    engine::closeReportText(till);
    if (!till.registry.get("Kuitit", "Portti").empty()) {
        core::printService(till).dispatchPrintList(till, core::DocumentKind::cashSettlement,
                                                   &settlement);
    }
    scrollReportView(till, 0);
}

}  // namespace reports
