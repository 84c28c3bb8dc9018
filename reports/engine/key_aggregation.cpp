/*
 * Lays out the rows and the total line of a report totalled by key. runKeyAggregation picks a
 * column layout from run.reportNumber and hands the row object to runKeyAggregationPasses, which
 * gathers the totals, calls composeRow for each key and then finish, unless a pass was stopped.
 * Before composeRow the pass puts the key text into run.lineText and the key's totals into
 * currentAggregate; the finished line is left in run.reportLine for the pass to write. Rows and
 * total line share appendFigures, so their columns line up.
 */
#include "reports/engine/key_aggregation.h"

#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "reports/engine/key_aggregation_lines.h"
#include "reports/engine/key_aggregation_passes.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"

namespace reports::engine {

namespace {

// The layouts of the family, by the columns after the key.
enum class KeyLayout { stockValue, prices, stockQuantity, valuedMovement, codePart };

KeyLayout keyLayout(int16_t number) {
    if ((number >= 42 && number <= 45) || number == 66) return KeyLayout::prices;
    if (number >= 108 && number <= 112) return KeyLayout::stockQuantity;
    if (number >= 116 && number <= 120) return KeyLayout::valuedMovement;
    if (number == 127) return KeyLayout::codePart;
    // Reports 27 to 30 and 65 land here, and so does a number that none of the ranges above takes.
    return KeyLayout::stockValue;
}

// Where the figures start: after the key columns, 40 of them but for the prices (39) and the
// valued movements (38).
int16_t keyWidth(KeyLayout layout) {
    switch (layout) {
        case KeyLayout::prices:
            return 39;
        case KeyLayout::valuedMovement:
            return 38;
        default:
            return 40;
    }
}

// The rows below 70 pass the row conditions; the others list every key.
constexpr int16_t kFirstUnconditioned = 70;

class KeyAggregationRows : public KeyRows {
  public:
    explicit KeyAggregationRows(int16_t number) : number_(number), layout_(keyLayout(number)) {}

    void composeRow(core::Till& till) override {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        // Laid into the line the run keeps: a register of products has a row for nearly every one.
        run.reportLine.clear();
        core::appendPadded(run.reportLine, run.lineText,
                           static_cast<std::size_t>(keyWidth(layout_)));
        appendFigures(till, engine.currentAggregate, false, run.reportLine);
        // The pass sets rowPrintFlag to 1 before composeRow and writes the line only if the flag
        // is still above 0 afterwards.
        if (number_ < kFirstUnconditioned) applyRowConditions(till);
    }

    void finish(core::Till& till) override {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        writeReportLine(till, run.blankLine);
        writeReportLine(till, run.ruleLine);
        // journalProduct may still hold the last row's product, and priceFigures falls back on
        // these prices where a divisor is 0: without the reset, one product's price could show as
        // the average of the whole report.
        engine.journalProduct.salesPrice = {};
        engine.journalProduct.averagePrice = {};
        // The reports that pass row conditions have these two layouts, so their total line adds up
        // just the printed rows; the other layouts total every key.
        const bool fromPrinted = layout_ == KeyLayout::stockValue || layout_ == KeyLayout::prices;
        const AggregateRecord& totals = fromPrinted ? engine.printedTotals : engine.aggregateTotals;
        run.reportLine.assign(static_cast<std::size_t>(keyWidth(layout_)), ' ');
        appendFigures(till, totals, true, run.reportLine);
        writeReportLine(till, run.reportLine);
        writeReportLine(till, run.doubleRuleLine);
    }

  private:
    // The figures of `totals` after what `out` holds.
    void appendFigures(core::Till& till, const AggregateRecord& totals, bool totalLine,
                       std::string& out) const {
        const auto& engine = till.reportEngine;
        const auto& run = engine.run;
        switch (layout_) {
            case KeyLayout::stockValue:
                // Both end days count: a period from day 100 to day 106 gives 7 days.
                appendStockValueFigures(out, totals, run.periodLastDay - run.periodFirstDay + 1,
                                        run.noFigureText);
                return;
            case KeyLayout::prices:
                out += priceFigures(totals, engine.journalProduct.salesPrice,
                                    engine.journalProduct.averagePrice, run.noPercentText);
                return;
            case KeyLayout::stockQuantity:
                // A row's share is taken of the whole report's sales, which are complete here
                // because the journal pass ends before the first row is composed.
                out += stockQuantityFigures(totals, engine.aggregateTotals.grossValue, totalLine);
                return;
            case KeyLayout::valuedMovement:
                appendValuedMovementFigures(out, totals);
                return;
            case KeyLayout::codePart:
                out += codePartFigures(totals);
                return;
        }
    }

    const int16_t number_;
    const KeyLayout layout_;
};

}  // namespace

void runKeyAggregation(core::Till& till) {
    KeyAggregationRows rows(till.reportEngine.run.reportNumber);
    runKeyAggregationPasses(till, rows);
}

}  // namespace reports::engine
