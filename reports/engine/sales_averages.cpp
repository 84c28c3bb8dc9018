/*
 * Sums the sale lines of the journal selection day by day and writes a line whenever the date
 * changes, then a total for the period. Each line is compared only with the one before it, so the
 * lines must come grouped by day and, within a day, by voucher; a day met again later would get a
 * second line. Closing a day moves its sums into the period, so the total needs no second pass.
 */
#include "reports/engine/sales_averages.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/engine/average_figures.h"
#include "reports/engine/family_lines.h"
#include "reports/engine/kept_apart.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

namespace {

using platform::Currency;
using namespace platform::literals;

const std::string kAveragesTotalLabel = "Yhteensä"_w;
constexpr int16_t kAveragesDateWidth = 8;

struct SalesDayTotals {
    int64_t saleCount = 0;
    int64_t lineCount = 0;
    Currency netSales;
    Currency costValue;
    // Net sales of the lines that have a cost, the base of the margin. With one line of net 100
    // and cost 60 and another of net 50 without cost, the margin is 40 of 100, not 90 of 150.
    Currency costedNetSales;

    void add(const SalesDayTotals& other) {
        saleCount += other.saleCount;
        lineCount += other.lineCount;
        netSales += other.netSales;
        costValue += other.costValue;
        costedNetSales += other.costedNetSales;
    }
};

// The net sales and the margin are shown as the sales times their averages per sale, which are
// held at four decimals; the averages shown round once from the exact quotients.
std::string composeStatisticsLine(std::string_view label, const SalesDayTotals& totals) {
    const Currency margin = totals.costedNetSales - totals.costValue;
    const Currency netShown = countTimesAverage(totals.netSales, totals.saleCount);
    const Currency marginShown = countTimesAverage(margin, totals.saleCount);
    // The column widths add up to the 98 characters of a report line. Averages per sale divide the
    // exact sums, those per line the shown ones.
    return core::padRight(label, kAveragesDateWidth) +
           core::formatAmount(Currency::fromUnits(totals.saleCount), -10) +
           core::formatAmount(Currency::fromUnits(totals.lineCount), -9) +
           amountKeptApart(netShown, 12) +
           amountKeptApart(averageShown(totals.netSales, totals.saleCount, 2), 11) +
           amountKeptApart(averageShown(netShown, totals.lineCount, 2), 9) +
           amountKeptApart(marginShown, 12) +
           amountKeptApart(averageShown(margin, totals.saleCount, 2), 11) +
           amountKeptApart(averageShown(marginShown, totals.lineCount, 2), 9) +
           core::formatGroupedOrOneDecimal(marginPercentShown(margin, totals.costedNetSales), -7);
}

class SalesAverages {
  public:
    explicit SalesAverages(core::Till& till) : till_(till) {}

    bool anyLine() const { return anyLine_; }

    void add(const core::LogRecord& line) {
        const int32_t day = platform::wholeDay(line.eventTime);
        // The first line gets here with anyLine_ still false, so closeDay only sets the day and
        // writes nothing; the flag must therefore be raised after this call.
        if (day != currentDay_) closeDay(day, false);
        // The first line counts as a sale whatever its voucher number, as there is none before it
        // to compare with.
        if (!anyLine_ || line.voucherNumber != lastVoucher_) {
            ++day_.saleCount;
            lastVoucher_ = line.voucherNumber;
        }
        anyLine_ = true;
        const Currency net = platform::netOfVat(line.amount2 * line.amount3, line.attribute);
        ++day_.lineCount;
        day_.netSales += net;
        day_.costValue += line.amount3 * line.amount5;
        if (line.amount5 != Currency{}) day_.costedNetSales += net;
    }

    void write() {
        // Must come before the total line, as it adds the last day to the period.
        closeDay(currentDay_, true);
        const ReportRunState& run = till_.reportEngine.run;
        writeReportLine(till_, run.ruleLine);
        writeReportLine(till_, composeStatisticsLine(kAveragesTotalLabel, period_));
        writeReportLine(till_, run.ruleLine);
    }

  private:
    // The day's line, then a blank line when `nextDay` does not follow it (always after the
    // last); the first line only starts the day.
    void closeDay(int32_t nextDay, bool last) {
        if (anyLine_) {
            writeReportLine(till_, composeStatisticsLine(core::formatDateShort(currentDay_), day_));
            // Day 101 after day 100 follows directly; day 103 after it gets a blank line between.
            if (last || nextDay != currentDay_ + 1) {
                writeReportLine(till_, till_.reportEngine.run.blankLine);
            }
        }
        currentDay_ = nextDay;
        period_.add(day_);
        day_ = {};
    }

    core::Till& till_;
    SalesDayTotals day_;
    SalesDayTotals period_;
    int32_t currentDay_ = 0;
    platform::FixedString<6> lastVoucher_;
    bool anyLine_ = false;
};

}  // namespace

void runSalesStatisticsAverages(core::Till& till) {
    SalesAverages averages(till);
    const bool done = forEachFamilyLine(
        till, kSaleLineKinds, [&averages](const core::LogRecord& line) { averages.add(line); });
    // A cancelled run gets no total, though lines of days already closed have been written.
    if (!done || !averages.anyLine()) return;
    averages.write();
}

}  // namespace reports::engine
