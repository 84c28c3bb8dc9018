/*
 * Builds one report line per product from the key aggregation's totals and the product's current
 * record, then closes the report. The report number picks one of three layouts when the row object
 * is constructed, and runProductStatus hands that object to the aggregation passes. Rows and
 * passes share till.reportEngine: a row method reads the current product and aggregate, fills
 * run.reportLine and sets run.rowPrintFlag to zero to leave the product out. The closing figures
 * come from printedTotals for stock movements and from the object's own sum for the order
 * proposal, so finish belongs after the last row.
 */
#include "reports/engine/product_status.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/journal.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/kept_apart.h"
#include "reports/engine/key_aggregation_passes.h"
#include "reports/engine/key_names.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"

namespace reports::engine {

namespace {

using platform::Currency;

constexpr std::size_t kStatusKeyWidth = 40;
constexpr int64_t kTurnoverYearDays = 360;
constexpr int64_t kMostTurnover = 9999;
constexpr std::size_t kNotesWidth = 13;
constexpr std::size_t kTurnoverWidth = 6;

// Each figure keeps a blank before it, so that no two columns read as one number.
std::string statusAmount(Currency value, int16_t width) {
    return amountKeptApart(value, width);
}

std::string statusCount(Currency value, int16_t width) {
    return keptApart(core::formatIntegerOrGroupedAmount(value, width), width);
}

// The product columns of the key in hand, as the passes composed them.
std::string productColumns(const ReportRunState& run, std::size_t width = kStatusKeyWidth) {
    // Padding brings a short text up to the width and the cut holds a long one to it, so the
    // columns that follow stay in place.
    return platform::left(core::padRight(run.lineText, static_cast<int16_t>(width)), width);
}

// The first line of the notes (all of them without a line break), trimmed, in 13 columns. Every
// product may be a row and its notes are mostly blank: the blanks before the first character are
// passed over in steps, and of the line only the columns shown are looked at, as the blanks after
// them fall to the filling anyway.
void appendNotesColumn(std::string& line, std::string_view notes) {
    static constexpr char kBlankStep[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::size_t first = 0;
    // Since first never passes the end, the unsigned subtraction cannot wrap. With 35 leading
    // blanks, two steps skip 32 and the loop below skips the last 3.
    while (notes.size() - first >= sizeof kBlankStep &&
           std::memcmp(notes.data() + first, kBlankStep, sizeof kBlankStep) == 0) {
        first += sizeof kBlankStep;
    }
    while (first < notes.size() && notes[first] == ' ') ++first;
    // One character more than is shown: a line break starting at the 13th character is only
    // recognised when its second half is in view, otherwise the carriage return would land in the
    // column.
    std::string_view shown = notes.substr(first, kNotesWidth + 1);
    shown = shown.substr(0, std::min(shown.find("\r\n"), kNotesWidth));
    core::appendPadded(line, shown, kNotesWidth);
}

enum class StatusLayout { orderProposal, withoutSales, stockMovement };

StatusLayout statusLayout(int16_t number) {
    if (number == 70) return StatusLayout::orderProposal;
    if (number == 84 || number == 104) return StatusLayout::withoutSales;
    // Any number not named above gets the movement layout, so a new report number needs its own
    // case here if it differs.
    return StatusLayout::stockMovement;
}

class ProductStatusRows : public KeyRows {
  public:
    ProductStatusRows(core::Till& till, int16_t number)
        : number_(number), layout_(statusLayout(number)), names_(till) {}

    void composeRow(core::Till& till) override {
        switch (layout_) {
            case StatusLayout::orderProposal:
                orderProposalRow(till);
                return;
            case StatusLayout::withoutSales:
                withoutSalesRow(till);
                return;
            case StatusLayout::stockMovement:
                stockMovementRow(till);
                return;
        }
    }

    void finish(core::Till& till) override {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        writeReportLine(till, run.blankLine);
        writeReportLine(till, run.ruleLine);
        switch (layout_) {
            // These reports have no total, so they end at the single rule without the double one.
            case StatusLayout::withoutSales:
                return;
            case StatusLayout::orderProposal:
                // Width 98 ends the total under the value column: 40 + 3 + 3 + three figures of 10
                // + two of 11.
                writeReportLine(till, statusAmount(orderValueTotal_, 98));
                break;
            case StatusLayout::stockMovement:
                writeReportLine(till, movementTotalLine(run, engine.printedTotals));
                break;
        }
        writeReportLine(till, run.doubleRuleLine);
    }

  private:
    void orderProposalRow(core::Till& till) {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        // Applied first because the test below reads the print flag it leaves.
        applyRowConditions(till);
        const products::ProductRecord& product = engine.journalProduct;
        const Currency quantity = engine.currentAggregate.quantity;
        // Only stock above the alert limit counts as free. With a quantity of 10, a stock of 8 and
        // a limit of 5, 3 are free and 7 are to be ordered; with a stock of 20 the result is -5
        // and the product is left out.
        const Currency freeStock = product.stockQuantity - Currency::fromUnits(product.alertLimit);
        const Currency toOrder = quantity - freeStock;
        if (toOrder <= Currency{} || run.rowPrintFlag <= 0) {
            run.rowPrintFlag = 0;
            return;
        }
        const Currency value = platform::times(toOrder, product.averagePrice);
        // Added only after the early return, so the total covers just the rows that this method
        // lets through.
        orderValueTotal_ += value;
        std::string& line = run.reportLine;
        line.clear();
        core::appendPadded(line, run.lineText, kStatusKeyWidth);
        line.append("   ");
        core::appendPadded(line, product.unit.view(), 3);
        appendShortestKeptApart(line, quantity, 10);
        appendShortestKeptApart(line, freeStock, 10);
        appendShortestKeptApart(line, toOrder, 10);
        appendAmountKeptApart(line, product.averagePrice, 11);
        appendAmountKeptApart(line, value, 11);
    }

    void withoutSalesRow(core::Till& till) {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        const products::ProductRecord& product = engine.journalProduct;
        const std::string group = names_.name(product.groupKeyRecord);
        const std::string productClass = names_.name(product.classKeyRecord);
        if (number_ == 84) {
            // The star needs both an empty stock and a last journal record older than the period.
            // As the test at the end drops products with neither stock nor alert limit, a starred
            // row that prints has an alert limit.
            const bool stale = product.lastLogRecord < firstPeriodRecord(till) &&
                               product.stockQuantity == Currency{};
            run.reportLine = productColumns(run) + "   " + (stale ? "*" : " ") + "    " + group +
                             " " + platform::left(productClass, 24);
        } else {
            // One column less than usual for the product, which makes room for the blank before
            // the group name.
            run.reportLine =
                productColumns(run, 39) + " " + group + " " + platform::left(productClass, 15) +
                statusCount(product.stockQuantity, 8) + statusAmount(product.salesPrice, 9);
        }
        applyRowConditions(till);
        // This comes after the row conditions so that it can still withdraw a row they accepted.
        // The test is on the net value, not on the quantity.
        if (engine.currentAggregate.netValue != Currency{} ||
            (product.stockQuantity == Currency{} && product.alertLimit == 0)) {
            run.rowPrintFlag = 0;
        }
    }

    void stockMovementRow(core::Till& till) {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        applyRowConditions(till);
        const products::ProductRecord& product = engine.journalProduct;
        AggregateRecord& row = engine.currentAggregate;
        const Currency stock = product.stockQuantity;
        // Must be evaluated before row.quantity is overwritten with the stock below, as it tests
        // the quantity the aggregation brought.
        const bool allZero = stock == Currency{} && row.quantity == Currency{} &&
                             row.grossValue == Currency{} && row.listValue == Currency{} &&
                             row.costValue == Currency{} && row.costedNetValue == Currency{};
        // The zero-row setting brings back only all-zero products; one that does not count stock
        // stays out regardless.
        if ((allZero && !run.showZeroRows) || !product.countsStock()) {
            run.rowPrintFlag = 0;
            return;
        }
        // The row is a reference to the engine's current aggregate, so the stock and its value
        // replace the aggregated figures there and not just on this line.
        row.quantity = stock;
        // Report 103 values the stock at the sales price, the others at the average purchase
        // price: 4 pieces bought at 2.50 and sold at 5.00 show 20.00 or 10.00.
        row.costedNetValue =
            platform::times(stock, number_ == 103 ? product.salesPrice : product.averagePrice);
        std::string& line = run.reportLine;
        line.clear();
        core::appendPadded(line, run.lineText, kStatusKeyWidth);
        if (number_ == 92) {
            line.push_back(' ');
            appendNotesColumn(line, product.notes.view());
        }
        appendMovementFigures(line, run, row);
    }

    // The figures of a movement line or of the total line, appended after the product columns
    // (for 92 with the notes): stock, sold, purchased, (88 and 103: counted), stock value,
    // turnover.
    void appendMovementFigures(std::string& line, const ReportRunState& run,
                               const AggregateRecord& row) const {
        // Both end days belong to the period, so days 100 to 129 make 30.
        const int32_t days = run.periodLastDay - run.periodFirstDay + 1;
        const bool notes = number_ == 92;
        // Narrower figures and no counted column pay for the notes. Both forms end at column 98:
        // 54 + 3 x 9 + 11 + 6 with notes, 40 + 4 x 10 + 12 + 6 without.
        const int16_t width = notes ? 9 : 10;
        appendShortestKeptApart(line, row.quantity, width);
        appendShortestKeptApart(line, row.grossValue, width);
        appendShortestKeptApart(line, row.listValue, width);
        if (!notes) appendShortestKeptApart(line, row.costValue, width);
        appendAmountKeptApart(line, row.costedNetValue, static_cast<int16_t>(notes ? 11 : 12));
        // The ratio is worked out from the figures of the given row, so the total line shows the
        // turnover of the totals, not a sum of the products' turnovers.
        line.append(turnoverColumn(row.grossValue, row.quantity, days, run.noRatioText));
    }

    // The total line: the figures under the product columns (for 92 and the notes) left blank.
    std::string movementTotalLine(const ReportRunState& run, const AggregateRecord& totals) const {
        // 54 is the 40 product columns, a blank and the 13 columns of notes; it must change
        // together with the row's layout.
        std::string line(number_ == 92 ? 54 : 40, ' ');
        appendMovementFigures(line, run, totals);
        return line;
    }

    // Looks the period's first journal record up on first use and keeps it for the run, so the
    // search is not repeated for each product.
    int32_t firstPeriodRecord(core::Till& till) {
        if (!firstPeriodRecord_) {
            firstPeriodRecord_ =
                core::findFirstLogRecordOfDate(till, till.reportEngine.run.periodFirstDay);
        }
        return *firstPeriodRecord_;
    }

    // Still needed beside the layout, because reports sharing a layout differ in columns or in the
    // price used.
    const int16_t number_;
    const StatusLayout layout_;
    KeyNames names_;
    Currency orderValueTotal_;
    std::optional<int32_t> firstPeriodRecord_;
};

}  // namespace

std::string turnoverColumn(Currency sold, Currency stock, int32_t periodDays,
                           std::string_view noRatioText) {
    // Also keeps the denominator below from being zero.
    if (stock == Currency{} || periodDays < 1) return std::string(noRatioText);
    // sold x 360 / (days x stock), with the sign carried by the numerator.
    int64_t denominator = int64_t{periodDays} * stock.raw();
    // The stock enters the denominator as a raw number, so the scale factor here cancels its
    // scale. Sales of 50 on a stock of 100 over 30 days give 50 x 360 / (30 x 100) = 6.
    int64_t numerator = kTurnoverYearDays * Currency::kScale;
    if (denominator < 0) {
        denominator = -denominator;
        numerator = -numerator;
    }
    const Currency turnover = platform::scaledShown(sold, numerator, denominator, 2);
    if (turnover < Currency{} || turnover > Currency::fromUnits(kMostTurnover))
        return std::string(noRatioText);
    // The stock value before it ends at the column's edge: a turnover of 1000 or more, whose
    // decimal would fill the six columns, shows in whole units to keep a blank between them.
    const std::string shown = core::formatAmount(turnover, 7).substr(0, kTurnoverWidth);
    // Cutting the seventh character drops the second decimal without rounding: 12.39 shows as
    // 12.3. A turnover of 1234.56 leaves no leading blank and goes on to be shown as 1235.
    if (shown.front() == ' ') return shown;
    return core::formatAmount(turnover.rounded(0), static_cast<int16_t>(-kTurnoverWidth));
}

void runProductStatus(core::Till& till) {
    // A new object for each run, so the order total starts at zero and the remembered journal
    // record belongs to this period.
    ProductStatusRows rows(till, till.reportEngine.run.reportNumber);
    runKeyAggregationPasses(till, rows);
}

}  // namespace reports::engine
