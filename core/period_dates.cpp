/*
 * Moves the dates in till.periodDates by operation number and keeps their entry fields in step. A
 * stepping operation adds the days to the stored date, holds it between limits taken from other
 * dates, the clock or fixed days, then stores and shows it. The negative operations set up or
 * reload that same state from the journal or the fields. The journal limits are 0 until operation
 * -1 or -2 has run, so one of these must come before a report date is stepped.
 */
#include "core/period_dates.h"

#include <array>
#include <charconv>

#include "core/date_format.h"
#include "core/field_help.h"
#include "core/journal.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"

namespace core {
namespace {

constexpr int16_t kHelpStepDate = 39;
constexpr int16_t kHelpDateLimit = 46;
constexpr int16_t kDaysBeyondJournal = 1800;

// Both ends are allowed values. journalDays uses the same pair for the journal's first and last
// day.
struct Limits {
    double lower;
    double upper;
};

// The report dates bound each other: with both at 40300, a step of 1 on ReportFrom is held at
// 40300 by ReportTo.
Limits limitsOf(const Till& till, PeriodField field) {
    const PeriodDates& p = till.periodDates;
    switch (field) {
        case PeriodField::ReportFrom:
            return {p.firstJournalDate, p.reportTo};
        case PeriodField::ReportTo:
            return {p.reportFrom, p.lastJournalDate};
        case PeriodField::BenefitStart:
        case PeriodField::BenefitEnd:
            return {kFirstBenefitDay, kLastBenefitDay};
        case PeriodField::ReportAsOfDate:
            return {p.firstJournalDate, p.lastJournalDate};
        case PeriodField::PurgeLimitDate:
            return {p.firstJournalDate - 1,
                    static_cast<double>(platform::wholeDay(till.clock.now()))};
    }
    return {0, 0};
}

double& slotOf(PeriodDates& p, PeriodField field) {
    switch (field) {
        case PeriodField::ReportFrom:
            return p.reportFrom;
        case PeriodField::ReportTo:
            return p.reportTo;
        case PeriodField::BenefitStart:
            return p.benefitStart;
        case PeriodField::BenefitEnd:
            return p.benefitEnd;
        case PeriodField::ReportAsOfDate:
            return p.reportAsOfDate;
        case PeriodField::PurgeLimitDate:
            return p.purgeLimitDate;
    }
    return p.reportFrom;
}

void setAndShow(Till& till, PeriodField field, double day) {
    slotOf(till.periodDates, field) = day;
    showPeriodDate(till, field, formatDateLong(day), day);
}

std::string step(Till& till, PeriodField field, int16_t days) {
    double& slot = slotOf(till.periodDates, field);
    slot += days;
    showFieldHelp(till, kHelpStepDate);
    // Read after the date has moved, which changes nothing, as no date is its own limit.
    const Limits limits = limitsOf(till, field);
    // Landing exactly on a limit is no stop: 40300 - 300 gives 40000 and leaves help 39 standing.
    // A benefit end of 40300 stepped by -30000 is 10300, below 35321, and takes the start day.
    if (slot < limits.lower) {
        slot = field == PeriodField::BenefitEnd ? till.periodDates.benefitStart : limits.lower;
        showFieldHelp(till, kHelpDateLimit);
    }
    // Checked last, so the upper limit wins when the two have crossed: with limits 39999 and
    // 39500, a purge date of 39998 is first raised to 39999, then cut to 39500.
    if (slot > limits.upper) {
        slot = limits.upper;
        showFieldHelp(till, kHelpDateLimit);
    }
    setAndShow(till, field, slot);
    return formatDateLong(slot);
}

// The day of the journal's first and last records. A journal without records (only a damaged data
// set has none, a new one starts with its creation record) counts as starting and ending today,
// so the dates stay at today rather than at 1899.
Limits journalDays(Till& till) {
    const platform::File& journal = till.files.at(kJournalSlot);
    const int32_t last = committedLogRecordCount(till);
    const double today = platform::wholeDay(till.clock.now());
    // Drops the time of day, so 40300.75 gives 40300; a record that cannot be read counts as
    // today.
    const auto dayOf = [&](int32_t n) {
        const auto record = readRecord<LogRecord>(journal, n);
        return record ? static_cast<double>(platform::wholeDay(record->eventTime)) : today;
    };
    if (last < 1) return {today, today};
    return {dayOf(1), dayOf(last)};
}

void setReportAndBenefitDates(Till& till) {
    const double day = till.periodDates.lastJournalDate;
    for (PeriodField field :
         {PeriodField::ReportFrom, PeriodField::ReportTo, PeriodField::BenefitStart,
          PeriodField::BenefitEnd, PeriodField::ReportAsOfDate})
        setAndShow(till, field, day);
}

// The widening comes last, so that the dates and the purge limit rest on the journal's real days.
// A journal from 40000 to 40300 with a widening of 10 gives dates at 40300, a purge limit of 39999
// and journal limits of 39990 and 40310.
void initialiseFromJournal(Till& till, int16_t widening) {
    PeriodDates& p = till.periodDates;
    const Limits journal = journalDays(till);
    p.firstJournalDate = journal.lower;
    setEarliestPurgeLimit(till, p.firstJournalDate - 1);
    p.lastJournalDate = journal.upper;
    setReportAndBenefitDates(till);
    setAndShow(till, PeriodField::PurgeLimitDate, p.firstJournalDate - 1);
    p.firstJournalDate -= widening;
    p.lastJournalDate += widening;
}

// With both journal limits on one day, a step of a report date ends where it began. The purge date
// keeps its value.
void fixAtLastJournalDay(Till& till) {
    PeriodDates& p = till.periodDates;
    p.lastJournalDate = journalDays(till).upper;
    p.firstJournalDate = p.lastJournalDate;
    setReportAndBenefitDates(till);
}

// Takes the day as it is, without holding it to the limits, and leaves the field's text alone.
double reloadFromField(Till& till, PeriodField field) {
    // A field not given a day yet reads as day 0.
    const double day = shownPeriodDay(till, field).value_or(0);
    slotOf(till.periodDates, field) = day;
    return day;
}

}  // namespace

// The caret counts the characters before it, so 2 is still at the day, just before the first dot,
// and 5 at the month. The result carries no direction.
int periodStepDays(int caret) {
    if (caret <= 2) return 1;
    if (caret <= 5) return 30;
    return 365;
}

// The shortest form of a double takes at most 24 characters, so the buffer of 32 always holds it.
std::string dayNumberTag(double day) {
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), day);
    std::string text(digits.data(), result.ptr);
    return day < 0 ? text : " " + text;
}

// `days` is a step only for the operations from 0 up; for -1 it is the widening and for -3 it
// picks the field.
std::string stepPeriodDate(Till& till, int16_t operation, int16_t days) {
    switch (operation) {
        case 0:
            return step(till, PeriodField::ReportFrom, days);
        case 1:
            return step(till, PeriodField::ReportTo, days);
        case 2:
            return step(till, PeriodField::BenefitEnd, days);
        case 3:
            return step(till, PeriodField::BenefitStart, days);
        case 4:
            return step(till, PeriodField::ReportAsOfDate, days);
        case 6:
            return step(till, PeriodField::PurgeLimitDate, days);
        case -1:
            initialiseFromJournal(till, days);
            return {};
        case -2:
            fixAtLastJournalDay(till);
            return {};
        case -3:
            if (days == 2) return formatDateLong(reloadFromField(till, PeriodField::BenefitEnd));
            if (days == 3) return formatDateLong(reloadFromField(till, PeriodField::BenefitStart));
            return {};
        case -4:
            // Adds up when repeated; -1 and -2 set the limit anew from the journal.
            till.periodDates.lastJournalDate += kDaysBeyondJournal;
            return {};
        case -5:
            reloadFromField(till, PeriodField::ReportFrom);
            return {};
        default:
            return {};
    }
}

}  // namespace core
