#include "reports/engine/time_profile.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount_format.h"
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

constexpr std::string_view kWeekdayLabels = "SUNNUMAANATIISTKESKITORSTPERJALAUAN";
const std::string kMonthLabels = "TAMMIHELMIMAALIHUHTITOUKOKESÄKHEINÄELOKUSYYSKLOKAKMARRAJOULU"_w;
constexpr std::string_view kProfileTotalLabel = "*****";
constexpr std::size_t kProfileLabelWidth = 5;
constexpr int kProfileMonday = 2;
constexpr int kProfileTuesday = 3;
// The divisor of the per-day columns of a slot that never saw its period begin.
constexpr int64_t kNoPeriodDivisor = 1000;

struct ProfileSlot {
    int64_t vouchers = 0;
    int64_t lines = 0;
    Currency sales;
    Currency cost;
    Currency costedSales;
    int64_t periods = 0;

    void addCountsAndSums(const ProfileSlot& other) {
        vouchers += other.vouchers;
        lines += other.lines;
        sales += other.sales;
        cost += other.cost;
        costedSales += other.costedSales;
    }
};

struct YearSlot {
    int year = 0;
    ProfileSlot slot;
};

// A sum of a slot as its columns show it: in total (vouchers x the average per voucher), per
// period, per voucher and per line.
struct SumColumns {
    Currency shown;
    Currency perPeriod;
    Currency perVoucher;
    Currency perLine;
};

SumColumns columnsOf(Currency sum, const ProfileSlot& slot) {
    const int64_t divisor = slot.periods == 0 ? kNoPeriodDivisor : slot.periods;
    const Currency shown = countTimesAverage(sum, slot.vouchers);
    return {shown, averageShown(shown, divisor, 0), averageShown(sum, slot.vouchers, 2),
            averageShown(sum, slot.lines, 2)};
}

std::string twoDigits(int number) {
    return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// "09-10", up to "23-24".
std::string hourLabel(int hour) {
    return twoDigits(hour) + "-" + twoDigits(hour + 1);
}

std::string fiveLetters(std::string_view labels, std::size_t index) {
    return std::string(labels.substr(index * kProfileLabelWidth, kProfileLabelWidth));
}

std::string composeSlotLine(const ProfileSlot& slot, std::string_view label, bool shortLayout) {
    const Currency vouchers = Currency::fromUnits(slot.vouchers);
    const Currency lines = Currency::fromUnits(slot.lines);
    const SumColumns sales = columnsOf(slot.sales, slot);
    const SumColumns margin = columnsOf(slot.costedSales - slot.cost, slot);
    const Currency percent = marginPercentShown(slot.costedSales - slot.cost, slot.costedSales);
    std::string line = core::padRight(label, kProfileLabelWidth);
    if (shortLayout) {
        line += core::formatAmount(vouchers, -9) + core::formatAmount(lines, -9);
        for (const SumColumns* sum : {&sales, &margin}) {
            line += core::formatGroupedOrOneDecimal(sum->shown, 11) +
                    core::formatGroupedOrOneDecimal(sum->perPeriod, 10);
        }
        return line + core::formatGroupedOrOneDecimal(percent, -9);
    }
    line += core::formatAmount(vouchers, -8) + core::formatAmount(lines, -8);
    for (const SumColumns* sum : {&sales, &margin}) {
        line += core::formatIntegerOrGroupedAmount(sum->shown, 9) +
                core::formatIntegerOrGroupedAmount(sum->perPeriod, 8) +
                amountKeptApart(sum->perVoucher, 10) + amountKeptApart(sum->perLine, 8);
    }
    return line + core::formatGroupedOrOneDecimal(percent, -7);
}

// The hour, weekday, month, year and day of a line's time. A year of lines has a few hundred
// days, so the calendar of each day is worked out once, when its first line comes; a time that
// rounds into the next day, or lies outside the plain range, takes the long way.
class LineCalendar {
  public:
    struct Facts {
        int hour = 0;
        int weekday = 0;  // 1 Sunday .. 7 Saturday
        int month = 0;
        int year = 0;
        int32_t day = 0;
    };

    Facts of(double time) {
        constexpr double kSecondsADay = 86400;
        constexpr double kLastPlainDay = 2958465;
        const double whole = std::trunc(time);
        const double seconds = (time - whole) * kSecondsADay;
        if (time < 0 || time >= kLastPlainDay || seconds >= kSecondsADay - 0.5) {
            return longWay(time);
        }
        if (whole != cachedWhole_) {
            const platform::CivilDate date = platform::civilDate(whole);
            cached_ = {0, platform::weekday(whole), date.month, date.year,
                       platform::wholeDay(whole)};
            cachedWhole_ = whole;
        }
        Facts facts = cached_;
        // Rounded to the second, as the time is shown; never negative here.
        facts.hour = static_cast<int>(static_cast<int64_t>(seconds + 0.5) / 3600);
        return facts;
    }

  private:
    static Facts longWay(double time) {
        const platform::CivilDate date = platform::civilDate(time);
        return {platform::timeOfDay(time).hour, platform::weekday(time), date.month, date.year,
                platform::wholeDay(time)};
    }

    double cachedWhole_ = -1;
    Facts cached_;
};

class TimeProfile {
  public:
    TimeProfile(core::Till& till, int16_t number)
        : till_(till),
          withVat_(number == 114),
          shortLayout_(number == 35),
          mondayAsTuesday_(platform::upperCase(till.registry.get("Asiakas", "Maanantai", "")) ==
                           "TIISTAI") {}

    bool anyLine() const { return anyLine_; }

    void add(const core::LogRecord& line) {
        const LineCalendar::Facts facts = calendar_.of(line.eventTime);
        const int hour = facts.hour;
        int weekday = facts.weekday;
        if (mondayAsTuesday_ && weekday == kProfileMonday) weekday = kProfileTuesday;
        const bool hourChanged = hour != previousHour_;
        const bool weekdayChanged = weekday != previousWeekday_;
        // Each run of equal years along the selection has a slot of its own, labelled with its
        // year, however many years the period spans.
        if (facts.year != previousYear_) {
            settleDay();
            years_.push_back({facts.year, {}});
        } else if (weekday != previousWeekday_ || facts.month != dayMonth_) {
            settleDay();
        }
        if (facts.day != previousDay_) ++dayCount_;
        previousHour_ = hour;
        previousWeekday_ = weekday;
        previousDay_ = facts.day;
        previousYear_ = facts.year;
        dayMonth_ = facts.month;

        ProfileSlot& hourSlot = hours_[static_cast<std::size_t>(hour)];
        // The lines of one voucher count it once, where it starts.
        if (!anyLine_ || line.voucherNumber != previousVoucher_) {
            ++hourSlot.vouchers;
            ++day_.vouchers;
            previousVoucher_ = line.voucherNumber;
        }
        anyLine_ = true;

        const Currency gross = line.amount2 * line.amount3;
        const Currency net = platform::netOfVat(gross, line.attribute);
        const Currency sales = withVat_ ? gross : net;
        const Currency cost = line.amount3 * line.amount5;
        const Currency costed = line.amount5 == Currency{} ? Currency{} : net;
        for (ProfileSlot* slot : {&hourSlot, &day_}) {
            ++slot->lines;
            slot->sales += sales;
            slot->cost += cost;
            slot->costedSales += costed;
        }
        if (hourChanged) ++hourSlot.periods;
        if (weekdayChanged) ++day_.periods;
    }

    // Adds the lines held for the weekday, month and year in hand to their slots.
    void settleDay() {
        if (anyLine_) {
            for (ProfileSlot* slot :
                 {&weekdays_[static_cast<std::size_t>(previousWeekday_ - 1)],
                  &months_[static_cast<std::size_t>(dayMonth_ - 1)], &years_.back().slot}) {
                slot->addCountsAndSums(day_);
                slot->periods += day_.periods;
            }
        }
        day_ = {};
    }

    void write() const {
        ProfileSlot total;
        for (std::size_t hour = 0; hour < hours_.size(); ++hour) {
            total.addCountsAndSums(hours_[hour]);
            writeSlot(hours_[hour], hourLabel(static_cast<int>(hour)));
        }
        total.periods = dayCount_;
        writeSectionTotal(total);
        for (std::size_t weekday = 0; weekday < weekdays_.size(); ++weekday) {
            writeSlot(weekdays_[weekday], fiveLetters(kWeekdayLabels, weekday));
        }
        writeSectionTotal(total);
        for (std::size_t month = 0; month < months_.size(); ++month) {
            writeSlot(months_[month], fiveLetters(kMonthLabels, month));
        }
        writeSectionTotal(total);
        for (const YearSlot& year : years_) writeSlot(year.slot, std::to_string(year.year));
        const std::string& rule = till_.reportEngine.run.ruleLine;
        writeReportLine(till_, rule);
        writeSlot(total, kProfileTotalLabel);
        writeReportLine(till_, rule);
    }

  private:
    void writeSlot(const ProfileSlot& slot, std::string_view label) const {
        if (slot.vouchers == 0) return;
        writeReportLine(till_, composeSlotLine(slot, label, shortLayout_));
    }

    void writeSectionTotal(const ProfileSlot& total) const {
        const ReportRunState& run = till_.reportEngine.run;
        writeReportLine(till_, run.ruleLine);
        writeSlot(total, kProfileTotalLabel);
        writeReportLine(till_, run.ruleLine);
        writeReportLine(till_, run.blankLine);
    }

    core::Till& till_;
    const bool withVat_;
    const bool shortLayout_;
    const bool mondayAsTuesday_;
    LineCalendar calendar_;
    std::array<ProfileSlot, 24> hours_{};
    std::array<ProfileSlot, 7> weekdays_{};  // Sunday first
    std::array<ProfileSlot, 12> months_{};
    std::vector<YearSlot> years_;
    // The lines of the weekday, month and year in hand, the same slots for a whole day, added to
    // them when these change and at the end: a line then adds to two slots, not four.
    ProfileSlot day_;
    int dayMonth_ = 0;
    int64_t dayCount_ = 0;
    // The line before; the first line compares with 0.
    int previousHour_ = 0;
    int previousWeekday_ = 0;
    int32_t previousDay_ = 0;
    int previousYear_ = 0;
    platform::FixedString<6> previousVoucher_;
    bool anyLine_ = false;
};

}  // namespace

void runTimeProfile(core::Till& till) {
    TimeProfile profile(till, till.reportEngine.run.reportNumber);
    const bool done = forEachFamilyLine(
        till, kSaleLineKinds, [&profile](const core::LogRecord& line) { profile.add(line); });
    if (!done || !profile.anyLine()) return;
    profile.settleDay();
    profile.write();
}

}  // namespace reports::engine
