#pragma once
// What one report run carries from its start to its end: the report number, the limits set when
// it started, the row being composed and filtered, and the progress of the pass in hand.

#include <cstdint>
#include <string>

#include "platform/currency.h"

namespace reports::engine {

struct ReportRunState {
    int16_t reportNumber = 0;
    // Sum of the ten limit box Values at the start: above 0, some limit is set.
    int32_t anyLimitValue = 0;
    // Entries of the item index (DALMO.001 / 18) and journal records (DALMO.004 / 104).
    int32_t itemIndexCount = 0;
    int32_t journalRecordCount = 0;
    // Records the selection pass wrote for the report period itself: with the year-back
    // selection, the records after them are those of the same days a year earlier.
    int32_t firstPeriodSelections = 0;
    // The dates of the report window as day numbers, taken when the run starts: the single date
    // of the lists at a date (pvmin(4)) and the period's first and last day (pvmin(0), pvmin(1)).
    int32_t perDay = 0;
    int32_t periodFirstDay = 0;
    int32_t periodLastDay = 0;
    // Whether the all-zero lines of the stock status reports are shown ("NollaRivit" of section
    // "Asiakas" exactly "On"): read by the key aggregation passes at their start.
    bool showZeroRows = true;
    // Key type letter of the party pass of the aggregated statistics; "" when none.
    std::string partyKeyLetter;

    // The work lines, filled at the start of every run: 98 blanks, 98 "=", 98 "-", and the
    // 98-column line being filled, written with one print.
    std::string blankLine;
    std::string doubleRuleLine;
    std::string ruleLine;
    std::string reportLine;
    // What a column shows for a figure that cannot be computed, a percentage without a base and a
    // ratio without one; the character of code 1 stands out from any digit.
    std::string noFigureText;
    std::string noPercentText;
    std::string noRatioText;

    // The row in hand: its composed text, which the row conditions search, and whether it is
    // written (above 0).
    std::string lineText;
    int16_t rowPrintFlag = 0;
    // The row conditions of limit box 9, read from cdreh after the header.
    std::string rowSearchText;
    std::string rowMinimumText;
    std::string rowMaximumText;

    // Items done and expected in the current pass, and the percent the bar shows (taken from the
    // bar when the run starts, so that a step looks at no window until the percent changes).
    double progressCount = 0;
    double progressExpected = 0;
    int shownPercent = -1;
    // Counts from `lowest` to `highest` that round to `percent` of `expected` items, kept inward
    // of the rounding edges: a step among them changes nothing shown and needs no division.
    struct ProgressStretch {
        double expected = 0;
        int percent = -1;
        double lowest = 1;
        double highest = 0;
    };
    ProgressStretch progressStretch;
    // A run is in progress: a report started from events let through meanwhile is refused.
    bool running = false;
    // Set when the user cancelled during a pass: the run ends without its common end.
    bool cancelled = false;

    // The aggregated statistics: the numeric value of the row key (a key record number for the
    // numeric keys); margins at today's average prices; the bonus percent of the customer bonus;
    // the two parties of the address label pending; the rows counted by the supplier-group
    // purchases; and the four percentage texts of the row in hand.
    int32_t rowKeyRecordNumber = 0;
    bool currentCostMode = false;
    platform::Currency bonusPercent;
    int32_t pendingLabelParty = 0;
    int32_t secondLabelParty = 0;
    platform::Currency rowCountTotal;
    std::string marginPercentText;
    std::string discountPercentText;
    std::string sharePercentText;
    std::string marginSharePercentText;

    // The report text is open in its slot for the run's lines, the next written at this offset;
    // lines not yet written there wait in reportTextPending (report_text.h).
    bool reportTextWriting = false;
    int64_t reportTextEnd = 0;
    std::string reportTextPending;
};

}  // namespace reports::engine
