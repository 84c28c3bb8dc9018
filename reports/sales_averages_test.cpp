#include "reports/engine/sales_averages.h"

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
using testing_support::kHour;
using testing_support::kSaleLineFlags;
using testing_support::money;
using testing_support::rightIn;

constexpr double kThirdOfMarch = 44988;  // 3.3.2023
const std::string kAveragesRule(98, '-');
const std::string kAveragesBlank(98, ' ');

// A statistics line from its texts: the date or "Yhteensä", the sales, the lines, the net sales
// in total, per sale and per line, the same for the margin, and the margin percent.
std::string averagesLine(const std::string& label, const std::vector<std::string>& columns) {
    static const std::size_t kWidths[] = {10, 9, 12, 11, 9, 12, 11, 9, 7};
    std::string line = testing_support::padded(label, 8);
    for (std::size_t c = 0; c < columns.size(); ++c) line += rightIn(columns[c], kWidths[c]);
    return line;
}

class SalesAveragesTest : public ::testing::Test {
  protected:
    // A sale line: quantity x price with VAT at the percent, the product's average price `cost`.
    core::LogRecord& sale(double time, const char* voucher, const char* price, const char* quantity,
                          int16_t vat, const char* cost) {
        core::LogRecord& r = report.record(LogRecordType::SaleLine, time, voucher);
        r.amount2 = money(price);
        r.amount3 = money(quantity);
        r.attribute = vat;
        r.amount5 = money(cost);
        return r;
    }

    testing_support::JournalReport report;
};

// The 3rd: 100.00 net costing 60.00 and 50.00 net without a cost; the 4th only continues the
// voucher of the 3rd; the 7th has averages whose exact quotients lie just below a half cent;
// the 8th a return.
TEST_F(SalesAveragesTest, DaysWithTheirGapsAndTheTotal) {
    sale(kThirdOfMarch + 9 * kHour, "000001", "124.00", "1", 24, "60.00");
    sale(kThirdOfMarch + 9 * kHour, "000001", "62.00", "1", 24, "0");
    sale(kThirdOfMarch + 1 + 9 * kHour, "000001", "12.40", "1", 24, "5.00");
    sale(kThirdOfMarch + 4 + 9 * kHour, "000002", "20.00", "1", 0, "10.00");
    sale(kThirdOfMarch + 4 + 9 * kHour, "000002", "20.00", "1", 0, "10.00");
    sale(kThirdOfMarch + 4 + 9 * kHour, "000002", "28.1449", "1", 0, "0");
    sale(kThirdOfMarch + 5 + 9 * kHour, "000003", "20.00", "-1", 0, "10.00");
    EXPECT_EQ(report.run(47, kSaleLineFlags, kThirdOfMarch, kThirdOfMarch + 6),
              (std::vector<std::string>{
                  averagesLine("03.03.23", {"1", "2", "150.00", "150.00", "75.00", "40.00", "40.00",
                                            "20.00", "40.0"}),
                  // No sale of its own: the sums show 0.00, the lines and the percent are its own.
                  averagesLine("04.03.23",
                               {"0", "1", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "50.0"}),
                  kAveragesBlank,
                  // 68.1449 / 3 = 22.714966...: 22.71, never 22.72 by way of 22.7150.
                  averagesLine("07.03.23", {"1", "3", "68.14", "68.14", "22.71", "20.00", "20.00",
                                            "6.67", "50.0"}),
                  averagesLine("08.03.23", {"1", "1", "-20.00", "-20.00", "-20.00", "-10.00",
                                            "-10.00", "-10.00", "50.0"}),
                  kAveragesBlank, kAveragesRule,
                  // Net 208.1449 over 3 sales is held as 69.3816, shown 3 x 69.3816 = 208.1448.
                  averagesLine("Yhteensä"_w, {"3", "7", "208.14", "69.38", "29.73", "55.00",
                                              "18.33", "7.86", "42.3"}),
                  kAveragesRule}));
}

// The total line against the records summed apart from the report: vouchers of the same two
// lines, some of them running past midnight, over ten days.
TEST_F(SalesAveragesTest, TheTotalLineIsTheRecordsSummed) {
    int vouchers = 0;
    for (int day = 0; day < 10; ++day) {
        for (int v = 0; v <= day % 4; ++v) {
            const std::string voucher = std::to_string(100'000 + ++vouchers);
            const double start = kThirdOfMarch + day + (v == day % 4 ? 23.99 : 9.0 + v) * kHour;
            // Net 20.00 costing 12.00, and net 2.50 without a cost.
            sale(start, voucher.c_str(), "12.40", "2", 24, "6.00");
            sale(start + 0.02 * kHour, voucher.c_str(), "3.10", "1", 24, "0");
        }
    }
    const std::vector<std::string> body =
        report.run(47, kSaleLineFlags, kThirdOfMarch, kThirdOfMarch + 10);
    ASSERT_GE(body.size(), 3u);
    const platform::Currency count = platform::Currency::fromUnits(vouchers);
    EXPECT_EQ(body[body.size() - 2],
              averagesLine("Yhteensä"_w, {std::to_string(vouchers), std::to_string(2 * vouchers),
                                          core::formatAmount(count * money("22.50"), 12), "22.50",
                                          "11.25", core::formatAmount(count * money("8.00"), 12),
                                          "8.00", "4.00", "40.0"}));
    EXPECT_EQ(body[body.size() - 1], kAveragesRule);
}

// Records outside the sale lines add nothing and close no day; an entry past the journal is
// passed over; each is still a step of the progress. Without any sale line there is no body.
TEST_F(SalesAveragesTest, OtherKindsAndEntriesPastTheJournalArePassedOver) {
    sale(kThirdOfMarch + 9 * kHour, "000001", "12.40", "1", 24, "6.00");
    core::LogRecord& closing =
        report.record(LogRecordType::VoucherClose, kThirdOfMarch + 2, "000009");
    closing.amount2 = money("500.00");
    closing.amount3 = money("1");
    sale(kThirdOfMarch + 1 + 9 * kHour, "000001", "12.40", "1", 24, "6.00");
    const std::vector<std::string> expected = {
        averagesLine("03.03.23",
                     {"1", "1", "10.00", "10.00", "10.00", "4.00", "4.00", "4.00", "40.0"}),
        averagesLine("04.03.23",
                     {"0", "1", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "40.0"}),
        kAveragesBlank,
        kAveragesRule,
        averagesLine("Yhteensä"_w,
                     {"1", "2", "20.00", "20.00", "10.00", "8.00", "8.00", "4.00", "40.0"}),
        kAveragesRule};
    EXPECT_EQ(
        report.run(47, testing_support::kPaymentAndSaleFlags, kThirdOfMarch, kThirdOfMarch + 6),
        expected);
    EXPECT_EQ(report.runOnSelection(47, {1, 2, 7, 3}), expected);
    EXPECT_EQ(report.t->reportEngine.run.progressCount, 4);
    EXPECT_EQ(report.runOnSelection(47, {2, 8}), std::vector<std::string>{});
    EXPECT_EQ(report.run(47, kSaleLineFlags, kThirdOfMarch + 3, kThirdOfMarch + 4),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace reports::engine
