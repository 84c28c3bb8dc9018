/*
 * Writes a row of takings by means of payment for each day met in the journal, then a row for the
 * whole period. runDailySalesSummary passes the payment records one by one to add(), which keeps
 * the cells of the current day only: a record of another day first writes that day, adds it to the
 * period and clears it. The records must therefore come in day by day, and the last day is left
 * for write().
 */
#include "reports/engine/daily_sales_summary.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/engine/family_lines.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

namespace {

using platform::Currency;
using namespace platform::literals;

const std::string kSummaryTotalLabel = "YHTEENSÄ"_w;
constexpr int16_t kSummaryDateWidth = 8;

// The cells of a day or of the period, in the order of their columns.
enum SummaryColumn : std::size_t {
    kBankCardsCell,
    kBankCreditCardsCell,
    kCreditCardsCell,
    kInvoicesCell,
    kCashCell,
    // Stays last: writeDayLine sums the cells before it into it on its way across the row.
    kDayTotalCell,
};
using SummaryCells = std::array<Currency, 6>;

class DailySalesSummary {
  public:
    // Five cells of 18 or six of 15 both come to 90, so the rows of either report are equally
    // wide.
    explicit DailySalesSummary(core::Till& till, int16_t number)
        : till_(till), withoutInvoices_(number == 128), cellWidth_(withoutInvoices_ ? -18 : -15) {}

    bool anyLine() const { return anyLine_; }

    void add(const core::LogRecord& record) {
        const int32_t day = platform::wholeDay(record.eventTime);
        if (!anyLine_) {
            currentDay_ = day;
        } else if (day != currentDay_) {
            writeDayLine();
            // One blank line marks a gap of any length. currentDay_ is still the day just written,
            // so it may change only after this.
            if (day != currentDay_ + 1) writeReportLine(till_, till_.reportEngine.run.blankLine);
            currentDay_ = day;
        }
        // Set ahead of the returns below, so a day whose lines all count nowhere still gets its
        // row of zeros.
        anyLine_ = true;
        int paymentKind = record.attribute;
        int accountEventKind = record.accountEventKind;
        if (record.type() == core::LogRecordType::MoneyMovement) {
            if (withoutInvoices_) {
                // Deposits and withdrawals move the cash; a deposit is journalled negated.
                day_[kCashCell] -= record.amount4;
                // Keeps the movement from being dropped by the balance test further down.
                accountEventKind = 0;
                // The cash was moved just above; as kind 1 the amount would reach the cash a
                // second time.
                if (paymentKind == 1) paymentKind = 0;
            } else if (record.amount3 != Currency{}) {
                // The card part of a split payment: the closing record counted it as cash.
                day_[kCashCell] -= record.amount4;
            } else {
                paymentKind = 0;
            }
        }
        // A voucher posted to the customer's balance took no money.
        if (accountEventKind == -1) return;
        addPayment(paymentKind, record);
    }

    void write() {
        writeDayLine();
        const ReportRunState& run = till_.reportEngine.run;
        writeReportLine(till_, run.blankLine);
        writeReportLine(till_, run.ruleLine);
        std::string line = kSummaryTotalLabel;
        for (std::size_t column = 0; column < grand_.size(); ++column) {
            if (shown(column))
                line += core::formatIntegerOrGroupedAmount(grand_[column], cellWidth_);
        }
        writeReportLine(till_, line);
        writeReportLine(till_, run.ruleLine);
    }

  private:
    void addPayment(int paymentKind, const core::LogRecord& record) {
        switch (paymentKind) {
            case 1:
                day_[kCashCell] += record.amount4;
                return;
            case -2:
            case 2:
            case 3:
            case 5:
            case 6:
                day_[kInvoicesCell] += record.amount4;
                return;
            case 7:
            case 10:
            case 19:
                addCardPayment(kBankCardsCell, record);
                return;
            case 9:
            case 20:
            case 29:
                addCardPayment(kBankCreditCardsCell, record);
                return;
            case 8:
            case 30:
            case 39:
                addCardPayment(kCreditCardsCell, record);
                return;
            // Kind 0, which add() sets to keep a line out, ends here, as does a kind not listed.
            default:
                return;
        }
    }

    // Of 50 with 30 on the card, the card gets 30 and the cash 20. For a split payment in the
    // report with invoices, add() has already taken amount4 off the cash, so the two steps leave
    // it lower by amount5: -50 + 20 = -30.
    void addCardPayment(SummaryColumn card, const core::LogRecord& record) {
        day_[card] += record.amount5;
        day_[kCashCell] += record.amount4 - record.amount5;
    }

    // 128 keeps its invoices apart: neither shown nor in the day's total.
    bool shown(std::size_t column) const { return !(withoutInvoices_ && column == kInvoicesCell); }

    void writeDayLine() {
        std::string line = core::padRight(core::formatDateShort(currentDay_), kSummaryDateWidth);
        for (std::size_t column = 0; column < day_.size(); ++column) {
            if (shown(column)) {
                grand_[column] += day_[column];
                if (column != kDayTotalCell) day_[kDayTotalCell] += day_[column];
                line += core::formatIntegerOrGroupedAmount(day_[column], cellWidth_);
            }
            // Outside the test, so that invoices hidden in 128 are cleared with the rest.
            day_[column] = {};
        }
        writeReportLine(till_, line);
    }

    core::Till& till_;
    const bool withoutInvoices_;
    const int16_t cellWidth_;
    SummaryCells day_{};
    SummaryCells grand_{};
    int32_t currentDay_ = 0;
    bool anyLine_ = false;
};

}  // namespace

void runDailySalesSummary(core::Till& till) {
    DailySalesSummary summary(till, till.reportEngine.run.reportNumber);
    const bool done =
        forEachFamilyLine(till, kPaymentRecordKinds,
                          [&summary](const core::LogRecord& record) { summary.add(record); });
    // Without a line there is no day to write, and not even a total row appears. When the pass did
    // not finish, days already written stay, but the open day and the total are left out.
    if (!done || !summary.anyLine()) return;
    summary.write();
}

}  // namespace reports::engine
