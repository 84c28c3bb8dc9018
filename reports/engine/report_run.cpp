/*
 * Clears what one run would leave to the next, so call it before the first line is added.
 */
#include "reports/engine/report_run.h"

#include "core/till.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/report_engine_state.h"

namespace reports::engine {

void resetReportRun(core::Till& till) {
    auto& engine = till.reportEngine;
    clearAggregate(engine);
    engine.historyLookupOff = 0;
    engine.missingItemCodesShown.clear();
}

}  // namespace reports::engine
