#pragma once
// The journal selection pass: one read of a stretch of the journal DALMO.004 that counts every
// record surviving the limits into ReportsState::dayTotals and vatTotals, writes the numbers of
// the records the report (or the day close) wants into DALMOTAP.TMP of the work folder and, at the
// day close, those of the sale lines' text records into DALMOVTE.TMP. Every figure of the day
// close and of the journal reports comes from here; the postings, summaries, listings and exports
// read what it leaves. An optional second pass over the product register adds the stock value at
// the end of the period.
//
// The pass begins with one write-mode bracket in which it measures DALMO.002 and DALMO.004 and
// deletes the selection and aggregation work files; records other tills append after that are not
// read.

#include <cstdint>
#include <vector>

namespace core {
struct Till;
}

namespace reports {

enum class SelectionSetting {
    // The till's day: the records after the till marker's count up to the last one, this till's
    // only unless "PäätäMyynti" is "Yhteen"; no limits, no progress, no cancel.
    dayClose,
    // The report window's period, limit boxes and report definition, with its progress bar.
    report,
};

// startRecord of the report setting: the period of the report window, the voucher chosen in the
// voucher chooser, or (with detail mode 9) the period and the same period 365 days earlier.
inline constexpr int32_t kReportPeriod = 0;
inline constexpr int32_t kChosenVoucher = -1;
inline constexpr int32_t kYearBack = 9;

struct LogSelectionOutcome {
    // false: the user cancelled the report while the pass ran.
    bool completed = true;
    // Records the first period wrote into DALMOTAP.TMP (in the year-back mode, the period's own
    // records, which come before those of the year earlier).
    int32_t firstPeriodSelections = 0;
    // The journal's record count when the pass began: the last record it could select.
    int32_t lastRecord = 0;
    // Records of the range left out of every total and selection because their amounts cannot
    // come from the sale or the goods receipt (a damaged record), in journal order.
    std::vector<int32_t> leftOut;
    // Records of the range that do not read as any record the program writes (bytes written
    // over them), left out likewise, in journal order. At the day close also those with a field
    // the close reads outside its domain (reports/record_domain.h).
    std::vector<int32_t> undecodable;
};

// At the day close startRecord is the till marker's count. detailMode 1 to 3 applies the detail
// rule 95 + detailMode to every record; the year-back mode hands detailMode back as 0.
LogSelectionOutcome buildLogSelection(core::Till& till, SelectionSetting setting,
                                      int32_t startRecord, int16_t& detailMode);

// Names the records a pass left out, each with why, in one message; nothing when there are none.
void tellLeftOutRecords(core::Till& till, const std::vector<int32_t>& leftOut,
                        const std::vector<int32_t>& undecodable = {});

}  // namespace reports
