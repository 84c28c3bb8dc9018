#include "reports/engine/report_run.h"

#include <array>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/named_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/file.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

namespace {

// The period line, or the per-date line of reports that take one date.
std::string dateLine(core::Till& till, const std::string& printed) {
    const std::string shop = core::padRight(till.shopHeader2, 39);
    const auto window = core::namedWindow(till, "cfrap");
    if (!window) return shop;
    const ui::TextBox& single = window->text("pvmin", 4);
    if (single.visible()) return shop + " PER " + single.text() + std::string(27, ' ') + printed;
    return shop + " " + window->text("pvmin", 0).text() + " - " + window->text("pvmin", 1).text() +
           std::string(18, ' ') + printed;
}

}  // namespace

void runReport(core::Till& till) {
    core::recordStandInCall(till, "runReport", till.reports.reportInfo[3]);
    till.transactionTime = till.clock.now();
    const std::string printed =
        core::formatDateShort(till.transactionTime) + " " + core::formatTime(till.transactionTime);
    const std::array<std::string, 6> header = {core::padRight(till.shopHeader1, 39) + " " +
                                                   core::padRight(till.reports.reportInfo[1], 27) +
                                                   std::string(24, ' ') + "      1",
                                               dateLine(till, printed),
                                               "",
                                               till.reports.reportInfo[0],
                                               std::string(kReportLineWidth, '-'),
                                               ""};
    std::string bytes;
    for (const std::string& line : header) bytes += core::padRight(line, kReportLineWidth) + "\r\n";
    platform::File text =
        platform::File::open(till.workFolder + "DALMO.txt", platform::Access::ReadWrite,
                             platform::Share::DenyWrite, platform::Create::IfMissing);
    text.truncate(0);
    text.writeAt(0, bytes);
}

void resetReportRun(core::Till& till) {
    auto& engine = till.reportEngine;
    engine.aggregateIndex.clear();
    engine.aggregateIndexWritten = true;
    engine.aggregateKeyEntry = {};
    engine.currentAggregate = {};
    engine.aggregateTotals = {};
    engine.printedTotals = {};
    engine.pendingStockValue = {};
    engine.pendingPurchaseQuantity = {};
    engine.pendingPurchasePrice = {};
    engine.lastAggregatedVoucher.clear();
    engine.historyLookupOff = 0;
    engine.missingItemCodesShown.clear();
}

}  // namespace reports::engine
