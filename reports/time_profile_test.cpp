#include "reports/engine/time_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "platform/day_number.h"
#include "reports/engine/report_engine_state.h"
#include "tests/support/journal_report.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using core::LogRecordType;
using platform::Currency;
using testing_support::kHour;
using testing_support::kSaleLineFlags;
using testing_support::money;
using testing_support::rightIn;

constexpr double kWednesday = 45000;  // 15.3.2023
const std::string kProfileRule(98, '-');
const std::string kProfileBlank(98, ' ');

// A line of 25 or 114 from its texts: vouchers, lines, then for the sales and the margin the
// total, per day, per voucher and per line, and the margin percent.
std::string profileLine(const std::string& label, const std::vector<std::string>& columns) {
    static const std::size_t kWidths[] = {8, 8, 9, 8, 10, 8, 9, 8, 10, 8, 7};
    std::string line = testing_support::padded(label, 5);
    for (std::size_t c = 0; c < columns.size(); ++c) line += rightIn(columns[c], kWidths[c]);
    return line;
}

// The label columns of the body.
std::vector<std::string> labelsOf(const std::vector<std::string>& body) {
    std::vector<std::string> labels;
    for (const std::string& line : body) labels.push_back(line.substr(0, 5));
    return labels;
}

class TimeProfileTest : public ::testing::Test {
  protected:
    core::LogRecord& sale(double time, const std::string& voucher, const char* price,
                          const char* quantity, const char* cost) {
        core::LogRecord& r = report.record(LogRecordType::SaleLine, time, voucher);
        r.amount2 = money(price);
        r.amount3 = money(quantity);
        r.attribute = 24;
        r.amount5 = money(cost);
        return r;
    }

    // Wednesday: a voucher of two lines at nine, one of them without a cost, and one at ten;
    // Thursday: a voucher at half past nine.
    void writeTwoDays() {
        sale(kWednesday + (9 + 10.0 / 60) * kHour, "000001", "12.40", "1", "6.00");
        sale(kWednesday + (9 + 11.0 / 60) * kHour, "000001", "24.80", "1", "0");
        sale(kWednesday + (10 + 5.0 / 60) * kHour, "000002", "62.00", "2", "30.00");
        sale(kWednesday + 1 + 9.5 * kHour, "000003", "12.40", "1", "6.00");
    }

    std::vector<std::string> run(int16_t number, double from, double to) {
        return report.run(number, kSaleLineFlags, from, to);
    }

    testing_support::JournalReport report;
};

TEST_F(TimeProfileTest, TheSectionsLineByLine) {
    writeTwoDays();
    const std::vector<std::string> total = {"3",  "4",  "140",   "70",    "46.67", "35.00",
                                            "48", "24", "16.00", "12.00", "40.0"};
    // March and 2023 hold the whole period, two weekday periods long.
    const std::vector<std::string>& wholePeriod = total;
    const std::vector<std::string> expected = {
        // Nine: two periods (Wednesday's first line and Thursday's), the line without a cost in
        // the sales, not in the margin.
        profileLine("09-10",
                    {"2", "3", "40", "20", "20.00", "13.33", "8", "4", "4.00", "2.67", "40.0"}),
        profileLine("10-11", {"1", "1", "100", "100", "100.00", "100.00", "40", "40", "40.00",
                              "40.00", "40.0"}),
        kProfileRule,
        profileLine("*****", total),
        kProfileRule,
        kProfileBlank,
        profileLine("KESKI", {"2", "3", "130", "130", "65.00", "43.33", "44", "44", "22.00",
                              "14.67", "40.0"}),
        profileLine("TORST",
                    {"1", "1", "10", "10", "10.00", "10.00", "4", "4", "4.00", "4.00", "40.0"}),
        kProfileRule,
        profileLine("*****", total),
        kProfileRule,
        kProfileBlank,
        profileLine("MAALI", wholePeriod),
        kProfileRule,
        profileLine("*****", total),
        kProfileRule,
        kProfileBlank,
        profileLine("2023", wholePeriod),
        kProfileRule,
        profileLine("*****", total),
        kProfileRule};
    EXPECT_EQ(run(25, kWednesday, kWednesday + 1), expected);
    // With VAT: nine's sales are 49.60, the margin still without VAT.
    EXPECT_EQ(run(114, kWednesday, kWednesday + 1).at(0),
              profileLine("09-10", {"2", "3", "50", "25", "24.80", "16.53", "8", "4", "4.00",
                                    "2.67", "40.0"}));
    // The short layout: 74 columns, thousands grouped, the rest blank.
    const std::vector<std::string> shortBody = run(35, kWednesday, kWednesday + 1);
    ASSERT_EQ(shortBody.size(), expected.size());
    EXPECT_EQ(shortBody[0],
              testing_support::padded("09-10" + rightIn("2", 9) + rightIn("3", 9) +
                                          rightIn("40", 11) + rightIn("20", 10) + rightIn("8", 11) +
                                          rightIn("4", 10) + rightIn("40.0", 9),
                                      98));
}

// A voucher on the first day of every month of a year, at a different hour each: every hour,
// weekday and month label in its order.
TEST_F(TimeProfileTest, TheLabelsOfTheSlots) {
    for (int month = 1; month <= 12; ++month) {
        const int hour = month == 12 ? 23 : 2 * (month - 1);
        sale(platform::dayNumber(2023, month, 1) + (hour + 0.5) * kHour,
             std::to_string(100'000 + month), "12.40", "1", "6.00");
    }
    std::vector<std::string> hours = {"00-01", "02-03", "04-05", "06-07", "08-09", "10-11",
                                      "12-13", "14-15", "16-17", "18-19", "20-21", "23-24"};
    const std::vector<std::string> sections[] = {
        {"SUNNU", "MAANA", "TIIST", "KESKI", "TORST", "PERJA", "LAUAN"},
        {"TAMMI", "HELMI", "MAALI", "HUHTI", "TOUKO", "KES\xC4K", "HEIN\xC4", "ELOKU", "SYYSK",
         "LOKAK", "MARRA", "JOULU"},
        {"2023 "}};
    std::vector<std::string> expected = hours;
    for (const std::vector<std::string>& section : sections) {
        for (const char* closing : {"-----", "*****", "-----", "     "})
            expected.push_back(closing);
        expected.insert(expected.end(), section.begin(), section.end());
    }
    for (const char* closing : {"-----", "*****", "-----"}) expected.push_back(closing);
    EXPECT_EQ(labelsOf(run(25, platform::dayNumber(2023, 1, 1), platform::dayNumber(2023, 12, 31))),
              expected);
}

// Each year has its own slot and label: a year without sales between two others leaves none,
// and twenty years give twenty year lines.
TEST_F(TimeProfileTest, EveryYearKeepsItsOwnSlot) {
    struct Case {
        std::vector<int> years;
    };
    for (const Case& c :
         {Case{{2021, 2023}}, Case{{2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009,
                                    2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 2019}}}) {
        report.journal.clear();
        for (const int year : c.years) {
            sale(platform::dayNumber(year, 6, 1) + 12 * kHour, std::to_string(year), "12.40", "1",
                 "6.00");
        }
        const std::vector<std::string> body = run(25, platform::dayNumber(c.years.front(), 1, 1),
                                                  platform::dayNumber(c.years.back(), 12, 31));
        // The year lines stand before the rule, the total and the rule that end the body.
        const std::vector<std::string> labels = labelsOf(body);
        ASSERT_GE(labels.size(), c.years.size() + 3);
        const std::vector<std::string> yearLabels(
            labels.end() - 3 - static_cast<std::ptrdiff_t>(c.years.size()), labels.end() - 3);
        std::vector<std::string> expected;
        for (const int year : c.years) expected.push_back(std::to_string(year) + " ");
        EXPECT_EQ(yearLabels, expected);
        EXPECT_EQ(body.back(), kProfileRule);
    }
}

// With "Maanantai" set to "tiistai", Monday's sales count as Tuesday's.
TEST_F(TimeProfileTest, MondayCountsAsTuesdayWhenTheSettingAsks) {
    const double monday = platform::dayNumber(2023, 3, 13);
    sale(monday + 10 * kHour, "000001", "12.40", "1", "6.00");
    sale(monday + 1 + 10 * kHour, "000002", "12.40", "1", "6.00");
    const auto weekdayLabels = [&](const char* setting) {
        report.t->registry.set("Asiakas", "Maanantai", setting);
        const std::vector<std::string> body = run(25, monday, monday + 1);
        std::vector<std::string> labels;
        for (const std::string& line : body) {
            const std::string label = line.substr(0, 5);
            if (label == "MAANA" || label == "TIIST") labels.push_back(line.substr(0, 21));
        }
        return labels;
    };
    EXPECT_EQ(weekdayLabels(""), (std::vector<std::string>{profileLine("MAANA", {"1", "1"}),
                                                           profileLine("TIIST", {"1", "1"})}));
    EXPECT_EQ(weekdayLabels("tiistai"), std::vector<std::string>{profileLine("TIIST", {"2", "2"})});
}

// The hours total against the records summed apart from the report: vouchers, lines, sales and
// margin, with and without VAT.
TEST_F(TimeProfileTest, TheHoursTotalIsTheRecordsSummed) {
    int vouchers = 0;
    int lines = 0;
    Currency net;
    Currency gross;
    Currency margin;
    for (int day = 0; day < 9; ++day) {
        for (int v = 0; v < 1 + day % 3; ++v) {
            const std::string voucher = std::to_string(200'000 + ++vouchers);
            for (int l = 0; l <= v; ++l) {
                // Net 10.00 a unit, costing 6.00 except every third line.
                const bool costed = ++lines % 3 != 0;
                const int quantity = 1 + l;
                sale(kWednesday + day + (7 + 2 * v + 0.1 * l) * kHour, voucher, "12.40",
                     std::to_string(quantity).c_str(), costed ? "6.00" : "0");
                net += Currency::fromUnits(10 * quantity);
                gross += money("12.40") * Currency::fromUnits(quantity);
                if (costed) margin += Currency::fromUnits(4 * quantity);
            }
        }
    }
    const auto hoursTotal = [&](int16_t number) {
        const std::vector<std::string> body = run(number, kWednesday, kWednesday + 8);
        for (const std::string& line : body) {
            if (line.starts_with("*****")) return line.substr(0, 30) + line.substr(56, 9);
        }
        return std::string();
    };
    const std::string counts = "*****" + core::formatAmount(Currency::fromUnits(vouchers), -8) +
                               core::formatAmount(Currency::fromUnits(lines), -8);
    const std::string marginText = core::formatIntegerOrGroupedAmount(margin, 9);
    EXPECT_EQ(hoursTotal(25).substr(0, 21), counts);
    EXPECT_EQ(hoursTotal(25).substr(21), core::formatIntegerOrGroupedAmount(net, 9) + marginText);
    EXPECT_EQ(hoursTotal(114).substr(21),
              core::formatIntegerOrGroupedAmount(gross, 9) + marginText);
}

// Records other than sale lines add nothing and change no period; an entry past the journal is
// passed over; each is still a step of the progress. Without any sale line there is no body.
TEST_F(TimeProfileTest, OtherKindsAndEntriesPastTheJournalArePassedOver) {
    sale(kWednesday + 9.5 * kHour, "000001", "12.40", "1", "6.00");
    core::LogRecord& closing =
        report.record(LogRecordType::VoucherClose, kWednesday + 1 + 15 * kHour, "000009");
    closing.amount2 = money("500.00");
    closing.amount3 = money("1");
    sale(kWednesday + 9.75 * kHour, "000001", "12.40", "1", "6.00");
    const std::vector<std::string> nine = {profileLine(
        "09-10", {"1", "2", "20", "20", "20.00", "10.00", "8", "8", "8.00", "4.00", "40.0"})};
    const std::vector<std::string> selected =
        report.run(25, testing_support::kPaymentAndSaleFlags, kWednesday, kWednesday + 1);
    EXPECT_EQ(std::vector<std::string>(selected.begin(), selected.begin() + 2),
              (std::vector<std::string>{nine[0], kProfileRule}));
    const std::vector<std::string> handWritten = report.runOnSelection(25, {1, 2, 7, 3});
    EXPECT_EQ(handWritten, selected);
    EXPECT_EQ(report.t->reportEngine.run.progressCount, 4);
    EXPECT_EQ(report.runOnSelection(25, {2, 7}), std::vector<std::string>{});
    EXPECT_EQ(run(25, kWednesday + 3, kWednesday + 4), std::vector<std::string>{});
}

}  // namespace
}  // namespace reports::engine
