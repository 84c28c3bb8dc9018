#pragma once
// The period dates shared by the report window, the customer-benefit window and the purge page of
// the settings window. The user never types them: + and - step a date, End and Home jump, and
// every step is held inside limits taken from the journal, so that a report or a purge cannot be
// asked for days the journal does not cover. Each date is also shown in its entry field: the text
// as "DD.MM.YYYY" and the tag as the day number after one blank (" 40300"); the windows read the
// tags back, so the tag is the value of record.

#include <cstdint>
#include <string>

namespace core {

struct Till;

// Day numbers; every one is 0 until an operation sets it.
struct PeriodDates {
    double reportFrom = 0;      // cfrap.pvmin(0)
    double reportTo = 0;        // cfrap.pvmin(1)
    double benefitEnd = 0;      // cfase.pvmin(2)
    double benefitStart = 0;    // cfase.pvmin(3)
    double reportAsOfDate = 0;  // cfrap.pvmin(4): reports of one date instead of a period
    double purgeLimitDate = 0;  // kassa2.pvmix
    double firstJournalDate = 0;
    double lastJournalDate = 0;
};

// Benefits may run from 13.09.1996 to 31.12.2078, whatever the journal holds. An end stepped below
// the first day takes the campaign's start instead, so that it never lands before the start.
inline constexpr double kFirstBenefitDay = 35321;
inline constexpr double kLastBenefitDay = 65380;

// Operations 0 to 4 and 6 step reportFrom, reportTo, benefitEnd, benefitStart, reportAsOfDate and
// purgeLimitDate by `days`, held inside their limits, show help 39 (and 46 when a limit stopped
// the step), write the field and return the new date as "DD.MM.YYYY".
//  -1: every date from the journal (the report and benefit dates at its last day, the purge limit
//      the day before its first), then the journal limits widened by `days` each way.
//  -2: the report and benefit dates and both journal limits at the journal's last day.
//  -3: benefitEnd (days 2) or benefitStart (days 3) reloaded from the day its field shows; returns
//  it. -4: the upper journal limit 1800 days further. -5: reportFrom reloaded from the day its
//  field shows.
// Every other operation, and -1 to -5 apart from -3, return the empty text.
std::string stepPeriodDate(Till& till, int16_t operation, int16_t days);

// The days that + and - step a date field by the part of "DD.MM.YYYY" under the caret: 1 in the
// day, 30 in the month, 365 in the year.
int periodStepDays(int caret);

// The text form of a day number, as the last report file keeps it: one blank before a number that
// is not negative (" 40300").
std::string dayNumberTag(double day);

}  // namespace core
