#pragma once
// A report over a journal written by hand, for the tests of the report families: the records,
// then the body of a report as the report window's run writes it (the text after its six header
// lines), or as the family writes it from a selection written by hand.
//
//     JournalReport report;
//     report.record(core::LogRecordType::SaleLine, day + 10 * kHour, "000001").amount2 = ...;
//     const std::vector<std::string> body = report.run(47, kSaleLineFlags, day, day);
//
// Header-only: it reaches the report folders, which the test support library does not link.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/main_window.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "reports/engine/report_dispatch.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run.h"
#include "reports/engine/report_text.h"
#include "reports/log_selection_record.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

// The selection flags of a report definition: sale lines ("M"/"m"), closing and money records
// ("A"/"N"), or both.
inline constexpr const char* kSaleLineFlags = "00000100";
inline constexpr const char* kPaymentRecordFlags = "00100000";
inline constexpr const char* kPaymentAndSaleFlags = "00100100";

inline constexpr double kHour = 1.0 / 24;

// A record of line 001 of the voucher by user ABC of till 01 of store 01, for product 100,
// appended to a journal written by hand.
inline core::LogRecord& appendTillRecord(std::vector<core::LogRecord>& journal,
                                         core::LogRecordType type, double time,
                                         const std::string& voucher) {
    core::LogRecord& r = journal.emplace_back();
    r.setType(type);
    r.voucherNumber = voucher;
    r.lineNumber = "001";
    r.eventTime = time;
    r.storeId = "01";
    r.tillId = "01";
    r.userCode = "ABC";
    r.itemCode = "100";
    return r;
}

class JournalReport {
  public:
    JournalReport() {
        writeNumberedMessages(*t);
        t.hooks.switchModule = [](core::Till&, int16_t) {};
    }

    // A record appended to the journal, of till 01 of store 01; it may be changed until the run.
    core::LogRecord& record(core::LogRecordType type, double time, const std::string& voucher) {
        return appendTillRecord(journal, type, time, voucher);
    }

    // The body of report `number` run from the report window over the days `from` to `to`, its
    // definition selecting the record kinds of `flags`.
    std::vector<std::string> run(int16_t number, const std::string& flags, double from, double to) {
        writeJournal();
        reports::ReportWindow& window = reports::reportWindow(*t);
        core::mainWindow(*t).show();
        window.show();
        window.setChosenDay(0, from);
        window.setChosenDay(1, to);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", number);
        t->reports.reportSelectionKey = std::string(digits) + "11111110" + flags;
        t->reportEngine.reportInfo = {"OTSIKKO", std::string(27, ' '), "1", std::to_string(number),
                                      ""};
        reports::runReport(*t);
        reports::rapexit(*t, 1);
        std::vector<std::string> text = core::readTextLines(*t, t->workFolder + "DALMO.txt")
                                            .value_or(std::vector<std::string>{});
        text.erase(text.begin(), text.begin() + std::min<std::size_t>(6, text.size()));
        return text;
    }

    // The body the family of report `number` writes from a selection of these journal record
    // numbers (from 1), in their order; the whole report text, as no header is written.
    std::vector<std::string> runOnSelection(int16_t number, const std::vector<int32_t>& entries) {
        writeJournal();
        std::string selection;
        for (const int32_t entry : entries)
            selection += bytesOf(reports::LogSelectionRecord{entry});
        writeBytes(t->workFolder + "DALMOTAP.TMP", selection);
        reports::engine::resetReportRun(*t);
        auto& run = t->reportEngine.run;
        run.reportNumber = number;
        run.blankLine = std::string(reports::engine::kReportLineWidth, ' ');
        run.ruleLine = std::string(reports::engine::kReportLineWidth, '-');
        reports::engine::openReportText(*t);
        t->files.put(reports::engine::kSelectionSlot,
                     platform::File::open(t->workFolder + "DALMOTAP.TMP", platform::Access::Read,
                                          platform::Share::DenyNone));
        reports::engine::runReportFamily(*t, reports::engine::reportFamily(number), number);
        reports::engine::closeReportText(*t);
        t->files.close(reports::engine::kSelectionSlot);
        return core::readTextLines(*t, t->workFolder + "DALMO.txt")
            .value_or(std::vector<std::string>{});
    }

    TestTill t;
    std::vector<core::LogRecord> journal;

  private:
    void writeJournal() {
        std::string bytes;
        for (const core::LogRecord& r : journal) bytes += bytesOf(r);
        writeBytes(t->dataFolder + "DALMO.004", bytes);
        core::manageDataFiles(*t, 0);
    }
};

}  // namespace testing_support
