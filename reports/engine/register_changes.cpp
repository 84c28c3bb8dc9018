/*
 * Writes the body of the register changes report in one pass over the selected journal lines. A
 * line recording a product's creation gives one report line, a line recording a change gives two:
 * the product before the change, then after it. The pass hands over its current line in
 * engine.journalLogRecord, and the product to print is shared through engine.journalProduct. The
 * counts gathered on the way close the report unless the pass was cancelled.
 */
#include "reports/engine/register_changes.h"

#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

namespace {

using platform::Currency;

// Takes the place of changePrefix on the second line of a change, so user and time are not
// repeated; 23 characters in all.
const std::string kAfterChangePrefix = std::string(21, '>') + "  ";

std::string registerProductLine(const std::string& prefix, const products::ProductRecord& product) {
    return prefix + product.code.str() + " " + product.name.str() + " " + product.unit.str() +
           core::formatIntegerOrGroupedAmount(Currency::fromUnits(product.vatPercent), 5) +
           core::formatIntegerOrGroupedAmount(Currency::fromUnits(product.alertLimit), 7) +
           core::formatAmount(product.salesPrice, 10) + core::formatAmount(product.secondPrice, 10);
}

std::string changePrefix(const core::LogRecord& line) {
    return line.userCode.str() + " " + core::formatDateShort(line.eventTime) + " " +
           core::formatTime(line.eventTime) + "  ";
}

}  // namespace

void runRegisterChanges(core::Till& till) {
    auto& engine = till.reportEngine;
    JournalProducts products(till);
    int32_t created = 0;
    int32_t changed = 0;
    const bool finished = forEachSelectedLine(till, [&] {
        const core::LogRecord& line = engine.journalLogRecord;
        if (line.type() == core::LogRecordType::ItemCreated) {
            // Has to run before the write, which takes the product from engine.journalProduct.
            products.loadForLogRecord(till);
            writeReportLine(till, registerProductLine(changePrefix(line), engine.journalProduct));
            ++created;
        } else if (line.type() == core::LogRecordType::ItemChanged) {
            products::ProductRecord current;
            products::VersionStep step;
            if (!products.current(line.itemCode, current)) {
                // Gone from the register: both lines show the empty product of its code.
                useMissingProduct(till, line.itemCode.str());
                step = {engine.journalProduct, engine.journalProduct};
            } else if (line.eventTime >= kHistoryStartDay) {
                step = products.aroundChange(current, line.eventTime);
            } else {
                // A change dated before kHistoryStartDay is not traced through the versions: both
                // lines show the product as it is now.
                step = {current, current};
            }
            engine.journalProduct = step.reached;
            writeReportLine(till, registerProductLine(changePrefix(line), step.reached));
            writeReportLine(till, registerProductLine(kAfterChangePrefix, step.newer));
            ++changed;
        }
    });
    if (!finished) return;
    const auto& run = engine.run;
    writeReportLine(till, run.blankLine);
    writeReportLine(till, run.ruleLine);
    const std::string createdText = "TUOTTEITA ON PERUSTETTU " + std::to_string(created) + " KPL";
    const std::string changedText = "TUOTTEITA ON MUUTETTU " + std::to_string(changed) + " KPL";
    // The created count starts at the left edge and the changed count ends at the right one. With
    // 12 changes changedText has 28 characters, so createdText is padded to kReportLineWidth - 28.
    writeReportLine(till, core::padRight(createdText, static_cast<int16_t>(kReportLineWidth -
                                                                           changedText.size())) +
                              changedText);
    writeReportLine(till, run.doubleRuleLine);
}

}  // namespace reports::engine
