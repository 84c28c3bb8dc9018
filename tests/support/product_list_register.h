#pragma once
// The small product register of the product list tests (header-only: it reaches the report
// folders, which the test support library does not link), and a run of one of the lists from the
// report window over it. Today is day 45000 (the fixture clock's day).
//
//   A100   KAHVI     alert 10, stock 3, two versions and a journal chain with two purchases
//   B200   PASSIIVI  alert 0, stock 0, price 0: passivated
//   C300   SENTTI    price 0.01; its only purchase has no price
//   C301   KAKSI     price 0.02
//   D400   MIINUS    stock -4; its chain links to itself
//   E500   ULKONA    outside stock accounting
//   F600   NEGATIIVI a negative average price; its chain starts past the journal
//   G/700  VINO      a code the web shop's filter would change; created yesterday
// and person ABC, and an index entry "ZZZ" that points past DALMO.002.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/index_entry.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

inline constexpr int32_t kListToday = 45000;

class ProductListRegister {
  public:
    ProductListRegister() {
        testing_support::writeNumberedMessages(*t);
        t.hooks.switchModule = [](core::Till&, int16_t) {};
        using testing_support::money;
        data.key("RKAHVIT");
        data.key("SJUOMAT");
        data.key("HTUKKU OY");

        auto& coffee = add("A100", "KAHVI", 10, "3", "2", "5.00");
        coffee.vatPercent = 14;
        coffee.groupKeyRecord = 1;
        coffee.classKeyRecord = 2;
        coffee.supplierKeyRecord = 3;
        coffee.secondPrice = money("4.50");
        coffee.inventoryDate = kListToday - 400;
        coffee.inventoryIntervalDays = 365;
        coffee.validFrom = kListToday - 100;
        coffee.previousVersion = 1;
        coffee.lastLogRecord = 3;
        add("B200", "PASSIIVI", 0, "0", "0", "0");
        add("C300", "SENTTI", 1, "2", "0.005", "0.01").lastLogRecord = 4;
        add("C301", "KAKSI", 1, "2", "0.01", "0.02");
        auto& negative = add("D400", "MIINUS", 0, "-4", "1.50", "3.00");
        negative.inventoryDate = kListToday - 10;
        negative.inventoryIntervalDays = 30;
        negative.lastLogRecord = 5;
        add("E500", "ULKONA", 1, "2", "3", "6").stockMode = "E";
        auto& belowZero = add("F600", "NEGATIIVI", 1, "5", "-1", "2");
        belowZero.inventoryDate = kListToday - 5;
        belowZero.inventoryIntervalDays = 365;
        belowZero.lastLogRecord = 99;
        add("G/700", "VINO", 1, "1", "1", "1").validFrom = kListToday - 1;
        data.person("ABC", "ANNA AHO");

        products::ProductRecord older = coffee;
        older.name = "KAHVI VANHA";
        older.validFrom = 36'000;
        older.previousVersion = 0;
        versions = testing_support::bytesOf(older);
        // The coffee's chain 3 -> 2 -> 1; 4 the cent product's priceless purchase; 5 links to
        // itself.
        event('H', kListToday - 500, 0, "0", "0").amount2 = money("1.80");
        event('M', kListToday - 200, 1, "8", "1.90");
        event('H', kListToday - 50, 2, "1", "1.90").amount2 = money("2.10");
        event('H', kListToday - 30, 0, "0", "0");
        event('M', kListToday - 20, 5, "0", "0");
    }

    products::ProductRecord& add(const std::string& code, const std::string& name,
                                 int32_t alertLimit, const char* stock, const char* average,
                                 const char* price) {
        products::ProductRecord& p = data.product(code, name);
        p.unit = "KPL";
        p.vatPercent = 24;
        p.alertLimit = alertLimit;
        p.stockQuantity = testing_support::money(stock);
        p.averagePrice = testing_support::money(average);
        p.salesPrice = testing_support::money(price);
        p.stockMode = "K";
        byCode[code] = &p;
        return p;
    }

    core::LogRecord& event(char type, double time, int32_t link, const char* stock,
                           const char* average) {
        core::LogRecord& r = journal.emplace_back();
        r.recordType = std::string(1, type);
        r.eventTime = time;
        r.productChainLink = link;
        r.amount4 = testing_support::money(stock);
        r.amount5 = testing_support::money(average);
        return r;
    }

    // The registers into the data folder, opened as a module opens them.
    void write() {
        const std::string folder = t.folder->path();
        data.write(folder);
        core::IndexEntryRecord pastTheEnd;
        pastTheEnd.key = "ZZZ";
        pastTheEnd.recordNumber = 99;
        pastTheEnd.flag = " ";
        testing_support::writeBytes(folder + "DALMO.001",
                                    testing_support::readBytes(folder + "DALMO.001") +
                                        testing_support::bytesOf(pastTheEnd));
        testing_support::writeBytes(folder + "DALMO.003", versions);
        std::string bytes;
        for (const core::LogRecord& r : journal) bytes += testing_support::bytesOf(r);
        testing_support::writeBytes(folder + "DALMO.004", bytes);
        core::manageDataFiles(*t, 0);
    }

    // The body of list `number` (the text after its six header lines) at the per date, over the
    // period from `first` to `last`.
    std::vector<std::string> body(int16_t number, int32_t perDay = kListToday,
                                  int32_t first = kListToday - 40, int32_t last = kListToday + 20) {
        write();
        reports::ReportWindow& window = reports::reportWindow(*t);
        core::mainWindow(*t).show();
        window.show();
        window.setChosenDay(0, first);
        window.setChosenDay(1, last);
        window.setChosenDay(4, perDay);
        t->reportEngine.reportInfo = {"OTSIKKO", std::string(27, ' '), "", std::to_string(number),
                                      ""};
        reports::runReport(*t);
        reports::rapexit(*t, 1);
        std::vector<std::string> text = core::readTextLines(*t, t->workFolder + "DALMO.txt")
                                            .value_or(std::vector<std::string>{});
        text.erase(text.begin(), text.begin() + std::min<std::size_t>(6, text.size()));
        return text;
    }

    // The codes of the product lines of a body: the lines before its first blank one.
    static std::vector<std::string> listedCodes(const std::vector<std::string>& body) {
        std::vector<std::string> codes;
        for (const std::string& line : body) {
            if (platform::trim(line).empty()) break;
            codes.push_back(platform::trimRight(line.substr(0, 13)));
        }
        return codes;
    }

    testing_support::TestTill t;
    testing_support::RegisterDataSet data;
    // The products as added; a test may change them before a run, which writes the register.
    std::map<std::string, products::ProductRecord*> byCode;
    std::string versions;
    std::vector<core::LogRecord> journal;
};

}  // namespace testing_support
