#pragma once
// The fixture of the journal listings' tests: suppliers, products with their earlier versions and
// a journal written as bytes, then a report run through the report window as a user starts it,
// so that the selection pass builds DALMOTAP.TMP and the day totals the bodies read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

// Key record numbers of the fixture, in the order the keys are added.
enum JournalListingKey : int32_t {
    kListingNoSupplier = 1,  // H*
    kListingTukku,           // HTUKKU "TUKKU OY", a voucher reference in its address, group 4
    kListingVarasto,         // HVARASTO "VARASTO OY", no reference
    kListingWholesalers,     // GTUKUT
};

// The work lines as the report text holds them.
inline const std::string kListingBlank(98, ' ');
inline const std::string kListingRule(98, '-');
inline const std::string kListingDoubleRule(98, '=');

// A day of the report period 44990 to 44995 (7.3.2023).
inline constexpr double kListingDay = 44992;

class JournalListingTest : public ::testing::Test {
  protected:
    JournalListingTest() {
        testing_support::writeNumberedMessages(*t);
        t.hooks.switchModule = [](core::Till&, int16_t) {};
        data.key("H*");
        data.key("HTUKKU", "Tukku Oy\r\nvy:778899 lasku\r\nKatu 1");
        data.key("HVARASTO", "VARASTO OY\r\nKATU 2");
        data.key("GTUKUT");
        data.info(kListingTukku).groupRecordNumber = kListingWholesalers;
        data.info(kListingVarasto).groupRecordNumber = 0;
    }

    products::ProductRecord& product(const std::string& code, const std::string& name,
                                     const char* price, int16_t vat = 24) {
        products::ProductRecord& p = data.product(code, name);
        p.salesPrice = testing_support::money(price);
        p.vatPercent = vat;
        p.unit = "KPL";
        p.alertLimit = 1;
        return p;
    }

    // An earlier version in DALMO.003; returns its record number.
    int32_t archive(const products::ProductRecord& version) {
        versions.push_back(version);
        return static_cast<int32_t>(versions.size());
    }

    core::LogRecord& line(char kind, const std::string& code, double time) {
        core::LogRecord& r = journal.emplace_back();
        r.recordType = std::string(1, kind);
        r.eventTime = time;
        r.storeId = "01";
        r.tillId = "01";
        r.userCode = "ABC";
        r.keyRecordNumber = kListingNoSupplier;
        r.itemCode = code;
        return r;
    }

    // A goods-in line: voucher and line, supplier, quantity at a unit price.
    core::LogRecord& goodsIn(const std::string& voucher, const std::string& lineNumber,
                             int32_t supplier, const std::string& code, const char* quantity,
                             const char* price, double time = kListingDay + 0.25) {
        core::LogRecord& r = line('H', code, time);
        r.voucherNumber = voucher;
        r.lineNumber = lineNumber;
        r.keyRecordNumber = supplier;
        r.amount3 = testing_support::money(quantity);
        r.amount2 = testing_support::money(price);
        return r;
    }

    void open() {
        data.write(t.folder->path());
        std::string bytes;
        for (const auto& record : journal) bytes += testing_support::bytesOf(record);
        testing_support::writeBytes(t->dataFolder + "DALMO.004", bytes);
        bytes.clear();
        for (const auto& version : versions) bytes += testing_support::bytesOf(version);
        testing_support::writeBytes(t->dataFolder + "DALMO.003", bytes);
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        window().show();
        window().setChosenDay(0, 44990);
        window().setChosenDay(1, 44995);
        opened = true;
    }

    reports::ReportWindow& window() { return reports::reportWindow(*t); }

    // The body of the report, the text after its six header lines, with the selection's kind
    // flags as the shipped catalogue gives them; the limit boxes ticked and the keys chosen.
    std::vector<std::string> run(int16_t number, const std::string& kindFlags,
                                 const std::set<int>& boxes = {},
                                 const std::set<std::string>& chosen = {}) {
        if (!opened) open();
        for (int box = 0; box <= 9; ++box) window().pvc[box].setValue(boxes.contains(box) ? 1 : 0);
        reports::engine::emptyLimitSelection(*t);
        for (const std::string& key : chosen) t->reportEngine.limitSelection.add(key);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", number);
        t->reports.reportSelectionKey = std::string(digits) + "10111100" + kindFlags;
        t->reportEngine.reportInfo = {"OTSIKKO", core::padRight("RAPORTTI", 27), "1",
                                      std::to_string(number), ""};
        reports::runReport(*t);
        reports::rapexit(*t, 1);
        std::vector<std::string> text = *core::readTextLines(*t, t->workFolder + "DALMO.txt");
        text.erase(text.begin(), text.begin() + std::min<std::size_t>(6, text.size()));
        // With limits set the common end appends their summary after four blank lines.
        if (!boxes.empty()) {
            const auto end = std::find(text.begin(), text.end(), std::string(98, '='));
            if (end != text.end()) text.erase(end + 1, text.end());
        }
        return text;
    }

    // The prompts of the boxes shown since the last call.
    std::vector<std::string> boxPrompts() {
        std::vector<std::string> prompts;
        for (std::size_t i = boxesSeen; i < t.boxes.shown().size(); ++i)
            prompts.push_back(t.boxes.shown()[i].prompt);
        boxesSeen = t.boxes.shown().size();
        return prompts;
    }

    testing_support::TestTill t;
    testing_support::RegisterDataSet data;
    std::vector<products::ProductRecord> versions;
    std::vector<core::LogRecord> journal;
    bool opened = false;
    std::size_t boxesSeen = 0;
};

}  // namespace testing_support
