#include "reports/engine/daily_sales_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "tests/support/journal_report.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using core::LogRecordType;
using platform::Currency;
using testing_support::kHour;
using testing_support::money;
using testing_support::rightIn;

constexpr double kFirstOfMarch = 44986;  // 1.3.2023
const std::string kSummaryRule(98, '-');
const std::string kSummaryBlank(98, ' ');

// The day line or total line of 78 (six cells of 15) or 128 (five of 18), from the cell texts.
std::string summaryLine(const std::string& label, const std::vector<std::string>& cells) {
    const std::size_t width = cells.size() == 6 ? 15 : 18;
    std::string line = label;
    for (const std::string& cell : cells) line += rightIn(cell, width);
    return line;
}

class DailySummaryTest : public ::testing::Test {
  protected:
    // A closing record of a voucher paid `paid` by way of payment `kind`, `card` of it by card.
    core::LogRecord& closing(double time, int16_t kind, const char* paid, const char* card = "0") {
        core::LogRecord& r = report.record(LogRecordType::VoucherClose, time, "000001");
        r.attribute = kind;
        r.amount2 = money(paid);
        r.amount4 = money(paid);
        r.amount5 = money(card);
        return r;
    }
    // A money-only record: a deposit or withdrawal (rounding 0), or a card part (rounding -1).
    core::LogRecord& moneyOnly(double time, int16_t kind, const char* paid, const char* card,
                               const char* rounding) {
        core::LogRecord& r = closing(time, kind, paid, card);
        r.setType(LogRecordType::MoneyMovement);
        r.amount3 = money(rounding);
        return r;
    }

    // Three days with a gap: cash, a card payment with cash, an invoice, a credit card, a
    // deposit, a bank credit card, a voucher to a customer's balance and the card part of a
    // split payment.
    void writeThreeDays() {
        closing(kFirstOfMarch + 9 * kHour, 1, "25.00");
        closing(kFirstOfMarch + 10 * kHour, 7, "100.00", "60.00");
        closing(kFirstOfMarch + 1 + 9 * kHour, 6, "50.00");
        closing(kFirstOfMarch + 1 + 10 * kHour, 8, "30.00", "30.00");
        moneyOnly(kFirstOfMarch + 1 + 11 * kHour, 1, "-20.00", "0", "0");
        closing(kFirstOfMarch + 4 + 9 * kHour, 29, "40.00", "40.00");
        closing(kFirstOfMarch + 4 + 10 * kHour, 5, "70.00").accountEventKind = -1;
        moneyOnly(kFirstOfMarch + 4 + 11 * kHour, 19, "15.00", "15.00", "-1");
    }

    testing_support::JournalReport report;
};

TEST_F(DailySummaryTest, BothLayoutsLineByLine) {
    writeThreeDays();
    EXPECT_EQ(
        report.run(78, testing_support::kPaymentRecordFlags, kFirstOfMarch, kFirstOfMarch + 6),
        (std::vector<std::string>{
            summaryLine("01.03.23", {"60.00", "0.00", "0.00", "0.00", "65.00", "125.00"}),
            summaryLine("02.03.23", {"0.00", "0.00", "30.00", "50.00", "0.00", "80.00"}),
            kSummaryBlank,
            summaryLine("05.03.23", {"15.00", "40.00", "0.00", "0.00", "-15.00", "40.00"}),
            kSummaryBlank, kSummaryRule,
            summaryLine("YHTEENSÄ"_w, {"75.00", "40.00", "30.00", "50.00", "50.00", "245.00"}),
            kSummaryRule}));
    // 128: the deposit into the cash, the invoice neither shown nor in the day's total.
    EXPECT_EQ(
        report.run(128, testing_support::kPaymentRecordFlags, kFirstOfMarch, kFirstOfMarch + 6),
        (std::vector<std::string>{
            summaryLine("01.03.23", {"60.00", "0.00", "0.00", "65.00", "125.00"}),
            summaryLine("02.03.23", {"0.00", "0.00", "30.00", "20.00", "50.00"}), kSummaryBlank,
            summaryLine("05.03.23", {"15.00", "40.00", "0.00", "-15.00", "40.00"}), kSummaryBlank,
            kSummaryRule, summaryLine("YHTEENSÄ"_w, {"75.00", "40.00", "30.00", "70.00", "215.00"}),
            kSummaryRule}));
}

// The total line against the records summed by kind apart from the report: thousands grouped.
TEST_F(DailySummaryTest, TheTotalsAreTheRecordsSummedByKind) {
    struct Kind {
        int16_t kind;
        std::size_t column;
    };
    const Kind kinds[] = {{1, 4},  {7, 0}, {10, 0}, {19, 0}, {9, 1}, {20, 1},
                          {29, 1}, {8, 2}, {30, 2}, {39, 2}, {2, 3}, {-2, 3},
                          {3, 3},  {5, 3}, {6, 3},  {4, 5},  {14, 5}};
    std::vector<Currency> expected(6);
    int step = 0;
    for (int day = 0; day < 3; ++day) {
        for (const Kind& k : kinds) {
            const Currency paid = Currency::fromRaw(12'345'678 + 1'000 * ++step);
            const Currency card = k.column < 3 ? Currency::fromRaw(5'000 * step) : Currency{};
            core::LogRecord& r = closing(kFirstOfMarch + day + step * 0.001, k.kind, "0");
            r.amount4 = paid;
            r.amount5 = card;
            if (k.column == 5) continue;  // another way of payment adds nothing
            expected[k.column] += k.column < 3 ? card : paid;
            if (k.column < 3) expected[4] += paid - card;
        }
    }
    for (std::size_t column = 0; column < 5; ++column) expected[5] += expected[column];
    const std::vector<std::string> body =
        report.run(78, testing_support::kPaymentRecordFlags, kFirstOfMarch, kFirstOfMarch + 2);
    ASSERT_EQ(body.size(), 7u);
    std::vector<std::string> cells;
    for (const Currency& amount : expected) {
        std::string text = core::formatTwoDecimals(amount);
        // Thousands apart by a blank.
        for (int at = static_cast<int>(text.find('.')) - 3; at > (text[0] == '-' ? 1 : 0); at -= 3)
            text.insert(static_cast<std::size_t>(at), " ");
        cells.push_back(text);
    }
    EXPECT_EQ(body[5], summaryLine("YHTEENSÄ"_w, cells));
}

// Records outside the family's kinds add nothing and start no day, an entry past the journal is
// passed over, and each is still a step of the progress.
TEST_F(DailySummaryTest, OtherKindsAndEntriesPastTheJournalArePassedOver) {
    closing(kFirstOfMarch + 9 * kHour, 1, "25.00");
    core::LogRecord& sale = report.record(LogRecordType::SaleLine, kFirstOfMarch + 3, "000002");
    sale.attribute = 1;  // a VAT percent, not a way of payment
    sale.amount4 = money("999.00");
    closing(kFirstOfMarch + 1 + 9 * kHour, 1, "10.00");
    const std::vector<std::string> expected = {
        summaryLine("01.03.23", {"0.00", "0.00", "0.00", "0.00", "25.00", "25.00"}),
        summaryLine("02.03.23", {"0.00", "0.00", "0.00", "0.00", "10.00", "10.00"}),
        kSummaryBlank,
        kSummaryRule,
        summaryLine("YHTEENSÄ"_w, {"0.00", "0.00", "0.00", "0.00", "35.00", "35.00"}),
        kSummaryRule};
    EXPECT_EQ(
        report.run(78, testing_support::kPaymentAndSaleFlags, kFirstOfMarch, kFirstOfMarch + 6),
        expected);
    EXPECT_EQ(report.runOnSelection(78, {1, 2, 9, 3}), expected);
    EXPECT_EQ(report.t->reportEngine.run.progressCount, 4);
}

TEST_F(DailySummaryTest, AnEmptySelectionWritesNoBody) {
    closing(kFirstOfMarch, 1, "25.00");
    for (const int16_t number : {78, 128}) {
        EXPECT_EQ(report.run(number, testing_support::kPaymentRecordFlags, kFirstOfMarch + 1,
                             kFirstOfMarch + 2),
                  std::vector<std::string>{})
            << number;
        EXPECT_EQ(report.runOnSelection(number, {5}), std::vector<std::string>{}) << number;
    }
}

}  // namespace
}  // namespace reports::engine
