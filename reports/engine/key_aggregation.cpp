#include "reports/engine/key_aggregation.h"

#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"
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
        const std::string lead =
            platform::left(core::padRight(run.lineText, 40), keyWidth(layout_));
        run.reportLine = lead + figures(till, engine.currentAggregate, false);
        if (number_ < kFirstUnconditioned) applyRowConditions(till);
    }

    void finish(core::Till& till) override {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        writeReportLine(till, run.blankLine);
        writeReportLine(till, run.ruleLine);
        engine.journalProduct.salesPrice = {};
        engine.journalProduct.averagePrice = {};
        const bool fromPrinted = layout_ == KeyLayout::stockValue || layout_ == KeyLayout::prices;
        const AggregateRecord& totals = fromPrinted ? engine.printedTotals : engine.aggregateTotals;
        run.reportLine = std::string(keyWidth(layout_), ' ') + figures(till, totals, true);
        writeReportLine(till, run.reportLine);
        writeReportLine(till, run.doubleRuleLine);
    }

  private:
    std::string figures(core::Till& till, const AggregateRecord& totals, bool totalLine) const {
        const auto& engine = till.reportEngine;
        const auto& run = engine.run;
        switch (layout_) {
            case KeyLayout::stockValue:
                return stockValueFigures(totals, run.periodLastDay - run.periodFirstDay + 1,
                                         run.noFigureText);
            case KeyLayout::prices:
                return priceFigures(totals, engine.journalProduct.salesPrice,
                                    engine.journalProduct.averagePrice, run.noPercentText);
            case KeyLayout::stockQuantity:
                return stockQuantityFigures(totals, engine.aggregateTotals.grossValue, totalLine);
            case KeyLayout::valuedMovement:
                return valuedMovementFigures(totals);
            case KeyLayout::codePart:
                return codePartFigures(totals);
        }
        return {};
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
