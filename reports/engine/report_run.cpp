#include "reports/engine/report_run.h"

#include "core/till.h"

namespace reports::engine {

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
